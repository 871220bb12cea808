/*
 * Plays the salon by itself. Once a frame beforeFrame() refreshes a view of the game, notes what
 * changed for the report, taps rows on open upgrade panels and steers a scripted stick toward the
 * target of one job. jobDone() ends a job on success, failure or timeout, and choose() then picks
 * the next one from the view, with earn() for the ordinary chores. targetOf() turns a job into a
 * point on the floor, and steer() walks there along planned corners. Spots that did not work out
 * go on a timed list that the choosing consults. begin() must run first.
 */
#include "salon_bot.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/character/CharacterMovement.h"
#include "game/customers/Chair_System.h"
#include "game/economy/Currency_Info.h"
#include "game/supplies/Storage_Racks.h"
#include "game/unlocking/AreasHandler.h"
#include "game/unlocking/Lock_Area.h"
#include "game/upgrades/Machines_Counter_Upgrade_System.h"
#include "game/upgrades/Player_Upgrade_Counter.h"
#include "game/upgrades/Upgrades_Ui_Button.h"
#include "game_session.h"

namespace {

// Within this floor distance a point counts as reached. steer() scales it: 0.7 is enough for the
// point in front of a spot, and a way that ends more than 1.05 from its target counts as ending
// short.
constexpr float kArrive = 0.35f;
// In seconds, as the limits below. Setting startedAt_ far into the past makes a job exceed this at
// once, which is how watch() and steer() end one early.
constexpr double kJobTimeout = 30.0;
constexpr double kBlockFor = 20.0;
// Twice a job's own limit, so one stuck job times out first and the watchdog catches a run of jobs
// that lead nowhere.
constexpr double kWatchdog = 60.0;
constexpr float kApproach = 2.0f;
// Types from 0 up to this index straightFailed_, so both places that use the index check the range
// first.
constexpr int kSupplyTypes = 3;
// Negative, so worthSaving() and wanted() turn the row down, while counterToVisit() looks for
// exactly this value to send the bot to a panel it has not read.
constexpr int kNeverSeen = -3;
// An upgrade waits while the next area has waited less than this.
constexpr double kAreaPatience = 240.0;
// The shortest time between two taps, and also how long a panel must have been open before its
// first one.
constexpr double kTapEvery = 0.3;

// Which rows come first, and how much of the next area's price a row may cost: hires and profit
// raise what the salon earns, capacity saves walks; speed less so.
struct RowRule {
    upgrade_Type type;
    float shareOfArea;
};
// A row's place in this table is its rank, 0 first, so reordering the lines changes what the
// wallet is saved for.
constexpr RowRule kRowRules[] = {
    {upgrade_Type::Add_Employ, 0.8f},        {upgrade_Type::Profit_Ups, 1.0f},
    {upgrade_Type::Capacity_to_Carry, 0.6f}, {upgrade_Type::Speed, 0.4f},
    {upgrade_Type::Employ_Speed, 0.3f},      {upgrade_Type::Employ_Capacity, 0.3f},
};

int rowRank(const Upgrades_Ui_Button& row) {
    for (int i = 0; i < static_cast<int>(std::size(kRowRules)); ++i)
        if (kRowRules[i].type == row.upgrade_Type) return i;
    // A type missing from the table ranks behind the listed ones. Its share is 0, so while an area
    // waits it is bought only when free.
    return static_cast<int>(std::size(kRowRules));
}

float rowShare(const Upgrades_Ui_Button& row) {
    const int rank = rowRank(row);
    return rank < static_cast<int>(std::size(kRowRules)) ? kRowRules[rank].shareOfArea : 0.0f;
}

// Height is left out: spots and the player may stand at different heights and still be in the same
// place for the bot.
float floorDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Looked up by the task's number, so the names must keep the order of the Task enum, and the 13 in
// the range check must grow with the table.
const char* taskName(int t) {
    static const char* names[] = {"idle",  "tutorial", "briefcase", "buy",   "pad",  "sell",   "cash",
                                  "fetch", "supply",   "serve",     "trash", "dump", "upgrade"};
    return t >= 0 && t < 13 ? names[t] : "?";
}

// With needsSupply() this splits the manual chairs with a seated customer: an empty store needs
// supplies first, while a chair that takes none, or still has some, can be served unless it is
// being served already. The bot parameter is unused and there to fit nearestChair()'s function
// pointer.
bool needsService(const SalonBot&, const Chair_System& c) {
    return isManual(c) && c.isCustomer_Sitted && !c.IsServing && (supplyType(c) < 0 || storeCount(c) > 0);
}

bool needsSupply(const SalonBot&, const Chair_System& c) {
    return isManual(c) && c.isCustomer_Sitted && supplyType(c) >= 0 && storeCount(c) == 0;
}

// Trash is left alone while someone sits there.
bool dirty(const SalonBot&, const Chair_System& c) {
    return hasTrash(c) && !c.isCustomer_Sitted;
}

bool emptyStore(const SalonBot&, const Chair_System& c) {
    return isManual(c) && supplyType(c) >= 0 && storeCount(c) == 0;
}

} // namespace

void SalonBot::begin(GameSession& game) {
    // SALON_BOT_TRACE=1 prints what the bot is after every two seconds, and each choice.
    trace_ = std::getenv("SALON_BOT_TRACE") != nullptr;
    game.rebindJoysticks();
    // Everything below reads view_, so it has to be filled first.
    readView(game, view_);
    // Areas the save already holds are not this run's purchases.
    for (AreasHandler* handler : view_.scene.areaHandlers)
        for (Lock_Area* area : handler->lockAreas)
            if (area && areaBought(game, *area)) boughtBefore_.push_back(area);
    progressAt_ = view_.time;
    lastMoney_ = view_.money;
    // No price is known at the start; the bot learns them from open panels, not from the game's
    // data.
    rowPrices_.assign(view_.scene.upgradeRows.size(), kNeverSeen);
    start(Job{});
}

// Makes `job` the current one and resets what the last one left behind. The start values of hands,
// trash and level are what jobDone() compares against to see that something happened.
// straightFailed_ is kept on purpose, as it is a lesson for later fetches.
void SalonBot::start(const Job& job) {
    job_ = job;
    startedAt_ = view_.time;
    // Negative means not there yet; jobDone() relies on it.
    arrivedAt_ = -1.0;
    changedAt_ = view_.time;
    busyAt_ = view_.time;
    startCarried_ = view_.carried;
    startTrash_ = view_.trash;
    startLevel_ = job.pad ? padLevel(*job.pad) : 0;
    sawServing_ = false;
    approached_ = false;
    approachSide_ = 0;
    approachChecked_ = false;
    corners_.clear();
    // Far enough in the past that steer() plans a new way at once.
    plannedAt_ = -1e9;
    shortAt_ = -1.0;
    if (trace_) std::fprintf(stderr, "%8.2f choose %s\n", view_.time, describe(job).c_str());
}

std::string SalonBot::describe(const Job& job) const {
    std::string s = taskName(static_cast<int>(job.task));
    if (job.chair) s += " " + job.chair->gameObject().name();
    if (job.area)
        s += " " + job.area->gameObject().name() + " (" + std::to_string(job.area->priceCount) + " left)";
    if (job.pad)
        s += " " + job.pad->gameObject().path() + " (" + std::to_string(padRemaining(*job.pad)) + " left)";
    if (job.counter) s += " " + job.counter->gameObject().path();
    if (job.pile)
        s += " " + job.pile->gameObject().path() + " (" + std::to_string(pileAmount(job.pile)) + ")";
    if (job.task == Task::Fetch) s += " type " + std::to_string(job.type);
    char money[48];
    std::snprintf(money, sizeof money, ", wallet %.0f", view_.money);
    return s + money;
}

// The point in front of a spot that lies `away` from its furniture: straight out first, then
// along one floor axis, then the other.
glm::vec3 SalonBot::approachOffset(glm::vec3 away) const {
    // For a spot at (0.3, -0.4) from its furniture on the floor, side 0 gives (1.2, -1.6), side 1
    // (0, -2) and side 2 (2, 0), each kApproach long.
    glm::vec2 d(away.x, away.z);
    if (approachSide_ == 1) d = glm::vec2(0.0f, d.y >= 0.0f ? 1.0f : -1.0f);
    if (approachSide_ == 2) d = glm::vec2(d.x >= 0.0f ? 1.0f : -1.0f, 0.0f);
    const float length = glm::length(d);
    // A spot right on its furniture's centre has no direction; the point in front is then the spot
    // itself, and dividing by zero is avoided.
    if (length < 1e-3f) return glm::vec3(0.0f);
    d *= kApproach / length;
    return {d.x, 0.0f, d.y};
}

bool SalonBot::approaching() const {
    return (job_.task == Task::Fetch || job_.task == Task::Supply) && !approached_;
}

// targetOf() adds the approach offset while approached_ is false. Raising the flag for the one
// call gives the bare spot, and it is put back so that the walk goes on as it was.
bool SalonBot::spotOf(const Job& job, glm::vec3& out) const {
    const bool was = approached_;
    approached_ = true;
    const bool found = targetOf(job, out);
    approached_ = was;
    return found;
}

void SalonBot::block(glm::vec3 target, double seconds, const char* why) {
    // Left alone is the spot itself, not the point in front of it the bot was walking to.
    spotOf(job_, target);
    // Expired entries are swept when a new one comes in. Between sweeps they have no effect,
    // because blocked() checks the time as well.
    std::erase_if(blocked_, [&](const Blocked& b) { return b.until <= view_.time; });
    blocked_.push_back({target, view_.time + seconds});
    if (trace_)
        std::fprintf(stderr, "%8.2f leave %s at (%.2f, %.2f): %s\n", view_.time, describe(job_).c_str(),
                     target.x, target.z, why);
}

// The spots are compared with a tolerance of 0.2, as the list holds positions and not the objects
// they belong to.
bool SalonBot::blocked(glm::vec3 target) const {
    for (const Blocked& b : blocked_)
        if (b.until > view_.time && floorDistance(b.at, target) < 0.2f) return true;
    return false;
}

// Compares the view with what the last frame left and writes the differences to the report. It
// runs before watch(), which takes the report's growth as progress.
void SalonBot::observe(GameSession& game) {
    if (view_.tutorialStep != lastStep_) {
        lastStep_ = view_.tutorialStep;
        report_.steps.emplace_back(lastStep_, view_.time);
    }
    if (view_.tutorialDone && report_.tutorialDoneAt < 0) report_.tutorialDoneAt = view_.time;
    // The small slack catches a time that rounding left just under the mark. Stepping the mark by
    // 30, and not setting it from the current time, keeps a late frame from shifting later
    // readings.
    if (view_.time + 1e-9 >= nextMoneyAt_) {
        report_.money.emplace_back(view_.time, view_.money);
        nextMoneyAt_ += 30.0;
    }
    // A customer leaving a chair is one served (by every chair of the scene, so a chair bought
    // meanwhile does not shift the others).
    const auto& chairs = view_.scene.chairs;
    // Chairs that are new to the list start as empty, so their first customer is counted on
    // leaving and not on sitting down.
    seated_.resize(chairs.size(), false);
    for (size_t i = 0; i < chairs.size(); ++i) {
        const bool now = chairs[i]->isCustomer_Sitted && chairs[i]->gameObject().activeInHierarchy();
        if (seated_[i] && !now) ++report_.served;
        seated_[i] = now;
    }
    if (view_.areas) {
        const auto& areas = view_.areas->lockAreas;
        if (owned_.size() != areas.size()) {
            owned_.assign(areas.size(), false);
            for (size_t i = 0; i < areas.size(); ++i)
                owned_[i] =
                    std::find(boughtBefore_.begin(), boughtBefore_.end(), areas[i]) != boughtBefore_.end();
        }
        for (size_t i = 0; i < areas.size(); ++i) {
            if (!areas[i] || owned_[i] || !areaBought(game, *areas[i])) continue;
            owned_[i] = true;
            report_.purchases.push_back({view_.time, areaKind(*areas[i]), areas[i]->Id, areas[i]->Price});
        }
        // No area being revealed is not proof enough, so the whole list is checked as well, and a
        // list that is empty does not count as bought.
        if (report_.allAreasAt < 0 && revealedArea(game, view_) == nullptr && view_.tutorialDone) {
            bool all = !view_.areas->lockAreas.empty();
            for (Lock_Area* area : view_.areas->lockAreas)
                all = all && area && areaBought(game, *area);
            if (all) report_.allAreasAt = view_.time;
        }
    }
    for (Machines_Counter_Upgrade_System* pad : view_.scene.pads) {
        if (!pad->gameObject().activeInHierarchy() && padLevelSeen_ < 0) continue;
        const int level = padLevel(*pad);
        // The first level read is just the base, so levels that came with the save are not
        // reported. After a rise to level 2 the price is taken from entry 1 of the list.
        if (padLevelSeen_ >= 0 && level > padLevelSeen_) {
            const auto& levels =
                pad->machines_Counter_Upgrades->data_To_SAVE.Machines_Counter_upgrade_Data_Containers;
            const int price = level - 1 < static_cast<int>(levels.size())
                                  ? levels[static_cast<size_t>(level - 1)].PriceToPurchase
                                  : 0;
            report_.purchases.push_back({view_.time, "station", level, price});
        }
        padLevelSeen_ = level;
        break;
    }
    // A different area, or none, restarts the clock that worthSaving() uses for its patience.
    if (const Lock_Area* next = revealedArea(game, view_); next != waitingArea_) {
        waitingArea_ = next;
        areaSince_ = view_.time;
    }
    if (job_.task == Task::Idle) report_.idleSeconds += game.world().config().headlessFrameTime;
}

// Tells a bot that works from one that just moves. Carrying is left out of progress, since taking
// a stack to and fro would otherwise hide that nothing comes of it.
void SalonBot::watch() {
    // Progress is what the salon is for: money moving, customers served, purchases, tutorial steps.
    const bool progress = view_.money != lastMoney_ || report_.served != lastServed_ ||
                          report_.purchases.size() != lastPurchases_ || report_.steps.size() != lastSteps_;
    lastMoney_ = view_.money;
    // jobDone() compares this with the present load to see the stack change, which is why
    // beforeFrame() calls it before watch().
    lastCarried_ = view_.carried;
    lastServed_ = report_.served;
    lastPurchases_ = report_.purchases.size();
    lastSteps_ = report_.steps.size();
    if (progress) {
        progressAt_ = view_.time;
        return;
    }
    if (view_.time - progressAt_ < kWatchdog) return;
    char why[256];
    std::snprintf(
        why, sizeof why,
        "%.2f s: no progress for %.0f s while on %s; carrying %d, trash %d, %d unpaid customers, %zu chairs",
        view_.time, kWatchdog, describe(job_).c_str(), view_.carried, view_.trash, unpaidCustomers(view_),
        view_.chairs.size());
    report_.watchdog.emplace_back(why);
    if (trace_) std::fprintf(stderr, "watchdog %s\n", why);
    // Restarted, so the next warning comes after another full minute and not on the next frame.
    progressAt_ = view_.time;
    glm::vec3 target;
    if (targetOf(job_, target)) block(target, kBlockFor, "the watchdog gave up on it");
    arrivedAt_ = -1.0;
    startedAt_ = -1e9; // times the job out
}

// The nearest by straight floor distance, or null when none fits. Blocked spots are not looked at
// here, since which spot counts depends on the chore; callers test it.
Chair_System* SalonBot::nearestChair(bool (*fits)(const SalonBot&, const Chair_System&)) const {
    Chair_System* best = nullptr;
    float bestDistance = 1e9f;
    for (Chair_System* c : view_.chairs) {
        if (!fits(*this, *c)) continue;
        const float d = floorDistance(c->transform().position(), view_.player);
        if (d < bestDistance) {
            best = c;
            bestDistance = d;
        }
    }
    return best;
}

Chair_System* SalonBot::supplyTarget(int type) const {
    // A seated customer waiting for it first, then the emptiest store that takes it.
    Chair_System* best = nullptr;
    int bestScore = 1 << 30;
    for (Chair_System* c : view_.chairs) {
        if (!isManual(*c) || supplyType(*c) != type || !c->Pos_of_ItemDrop) continue;
        if (blocked(c->Pos_of_ItemDrop->position())) continue;
        // Lower is better: an empty store with a customer waiting scores 0, an empty one without
        // 5, and one with a single item at least 10.
        const int score = storeCount(*c) * 10 + (needsSupply(*this, *c) ? 0 : 5);
        if (score < bestScore) {
            best = c;
            bestScore = score;
        }
    }
    return best;
}

Currency::Currency_Info* SalonBot::fullestPile() const {
    Currency::Currency_Info* best = nullptr;
    int most = 0;
    auto consider = [&](Currency::Currency_Info* pile) {
        const int amount = pileAmount(pile);
        // With `most` starting at 0 an empty pile is not picked, and on equal amounts the first
        // one stays, which puts the counter's pile ahead.
        if (amount > most && !blocked(pile->transform().position())) {
            best = pile;
            most = amount;
        }
    };
    consider(counterPile(view_));
    for (Chair_System* c : view_.chairs)
        consider(c->currencyInfo);
    return best;
}

int SalonBot::pileTotal() const {
    int total = pileAmount(counterPile(view_));
    for (Chair_System* c : view_.chairs)
        total += pileAmount(c->currencyInfo);
    return total;
}

// What the wallet is being filled for: the revealed area, else the active pad, else the cheapest
// priced row known. 0 means nothing to save for, and choose() then makes no special trip for cash.
int SalonBot::nextNeed(GameSession& game) const {
    if (Lock_Area* area = revealedArea(game, view_)) return area->priceCount;
    if (Machines_Counter_Upgrade_System* pad = activePad(view_)) return padRemaining(*pad);
    int cheapest = 0;
    for (size_t i = 0; i < rowPrices_.size(); ++i)
        if (rowPrices_[i] > 0 && (cheapest == 0 || rowPrices_[i] < cheapest)) cheapest = rowPrices_[i];
    return cheapest;
}

bool SalonBot::worthSaving(const Lock_Area* area, size_t i) const {
    const int price = rowPrices_[i];
    // Nothing to buy, or a panel not read yet.
    if (price < 0) return false;
    if (price == 0 || !area) return true;
    // Spend only what leaves the next area in reach, and nothing once it waited long.
    if (view_.time - areaSince_ > kAreaPatience) return false;
    // With 500 left to pay on the area, a Speed row may cost up to 200 and a hire up to 400.
    return price <= rowShare(*view_.scene.upgradeRows[i]) * static_cast<float>(area->priceCount);
}

// Whether row `i` should be bought now. The order of the tests matters: a free level passes before
// the rules on saving, and a wallet that already covers the area is kept for it.
bool SalonBot::wanted(GameSession& game, size_t i) const {
    if (i >= rowPrices_.size() || !view_.tutorialDone) return false;
    const int price = rowPrices_[i];
    if (price == 0) return true; // a free level
    const Lock_Area* area = revealedArea(game, view_);
    if (price < 0 || price > view_.money || !worthSaving(area, i)) return false;
    if (area && view_.money >= area->priceCount) return false; // the area first
    // The wallet is saved for a row that comes first, when there is one to save for.
    const auto& rows = view_.scene.upgradeRows;
    // Say a hire costs 300, a Speed row 100 and the wallet holds 200, with no area waiting: the
    // Speed row is refused so that the hire comes within reach.
    for (size_t j = 0; j < rows.size(); ++j)
        if (rowRank(*rows[j]) < rowRank(*rows[i]) && worthSaving(area, j) && rowPrices_[j] > view_.money)
            return false;
    return true;
}

// The first active, unblocked counter with a row to buy or to read, in the scene's order; null
// during the tutorial or when a visit would bring nothing.
Player_Upgrade_Counter* SalonBot::counterToVisit(GameSession& game) const {
    if (!view_.tutorialDone) return nullptr;
    for (Player_Upgrade_Counter* counter : view_.scene.upgradeCounters) {
        if (!counter->gameObject().activeInHierarchy() || blocked(counter->transform().position())) continue;
        for (size_t i = 0; i < view_.scene.upgradeRows.size(); ++i) {
            if (!rowOnPanel(*view_.scene.upgradeRows[i], *counter)) continue;
            // A panel never seen is worth a look.
            if (rowPrices_[i] == kNeverSeen || wanted(game, i)) return counter;
        }
    }
    return nullptr;
}

// A shown panel is read like a screen: every row's price is remembered, and the first row worth
// buying gets a tap on its Buy button (one tap at a time, so each shows its new price first).
void SalonBot::tapRows(GameSession& game) {
    const auto& rows = view_.scene.upgradeRows;
    rowPrices_.resize(rows.size(), kNeverSeen);
    const auto& counters = view_.scene.upgradeCounters;
    shownSince_.resize(counters.size(), -1.0);
    for (size_t c = 0; c < counters.size(); ++c) {
        Player_Upgrade_Counter* counter = counters[c];
        if (!panelShown(*counter)) {
            // Closing forgets the time, so a reopened panel is looked at afresh before a tap.
            shownSince_[c] = -1.0;
            continue;
        }
        if (shownSince_[c] < 0) shownSince_[c] = view_.time;
        // A panel that just opened is looked at before it is tapped.
        if (view_.time - shownSince_[c] < kTapEvery || blocked(counter->transform().position())) continue;
        size_t best = rows.size();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (!rowOnPanel(*rows[i], *counter)) continue;
            // Stored before wanted() is asked, because that decides from rowPrices_.
            rowPrices_[i] = rowPrice(*rows[i]);
            if (!wanted(game, i)) continue;
            // Free levels go first, then the lower rank; among equals the earlier row stays.
            if (best == rows.size() || (rowPrices_[i] == 0) > (rowPrices_[best] == 0) ||
                ((rowPrices_[i] == 0) == (rowPrices_[best] == 0) && rowRank(*rows[i]) < rowRank(*rows[best])))
                best = i;
        }
        if (best == rows.size() || view_.time - tappedAt_ < kTapEvery) continue;
        Upgrades_Ui_Button& row = *rows[best];
        engine::Button* buy = row.Purchase_Btn;
        // One clock for the panels together, set before the click so that a tap without effect
        // also counts toward the pause.
        tappedAt_ = view_.time;
        // Price and level are noted before the click, since a purchase changes both and the report
        // wants the price that was paid.
        const int price = rowPrices_[best];
        const int level = rowLevel(row);
        // The click itself happens in this condition. It counts as a purchase only if the row's
        // level rose, as a button may take a click and still sell nothing.
        if (!buy || !buy->click() || rowLevel(row) <= level) {
            // The tap did nothing: leave the counter alone for a while (the counter, not the job's
            // spot, which is what block() leaves).
            if (trace_)
                std::fprintf(stderr, "%8.2f tap on %s bought nothing\n", view_.time,
                             row.gameObject().path().c_str());
            blocked_.push_back({counter->transform().position(), view_.time + kBlockFor});
            rowPrices_[best] = rowPrice(row);
            continue;
        }
        rowPrices_[best] = rowPrice(row);
        report_.purchases.push_back({view_.time, "upgrade", rowLevel(row), price, row.gameObject().name()});
        if (isHireRow(row))
            ++report_.hires;
        else if (isPlayerRow(row))
            ++report_.playerUpgrades;
        else
            ++report_.staffUpgrades;
        if (trace_)
            std::fprintf(stderr, "%8.2f bought %s level %d for %d\n", view_.time,
                         row.gameObject().name().c_str(), rowLevel(row), price);
    }
}

// The salon's chores, most urgent first; false when there is nothing to do.
bool SalonBot::earn(GameSession&) {
    const bool sells = view_.counter && !cashierHired(view_);
    glm::vec3 spot;
    // `spot` is filled by sellSpot() and may be looked at only if that succeeded, hence the order.
    const bool spotFree = sellSpot(view_, spot) && !blocked(spot);
    // Customers already waiting come first. Those who have yet to reach the counter are handled
    // further down, after cash and cleaning.
    if (sells && spotFree && waitingAtCounter(view_) > 0) {
        start({Task::Sell});
        return true;
    }
    if (Chair_System* c = nearestChair(needsService);
        c && c->Pos_of_service && !blocked(c->Pos_of_service->position())) {
        start({Task::Serve, c});
        return true;
    }
    if (Chair_System* c = nearestChair(needsSupply)) {
        // A fetch needs a rack for the type, a spot to stand on that is not blocked, and stock;
        // with one missing the bot goes on to the next chore and does not wait.
        Storage_Racks* rack = rackOf(view_, supplyType(*c));
        glm::vec3 at;
        if (rack && pickSpot(*rack, at) && !blocked(at) && rackCount(*rack) > 0) {
            // The fields are filled by position: task, chair, area, pad, pile, type. A new field
            // in Job before the type would shift these lists.
            start({Task::Fetch, nullptr, nullptr, nullptr, nullptr, supplyType(*c)});
            return true;
        }
    }
    // Cleaning is started with empty hands; a carried stack waits for a store to take it.
    if (view_.carried == 0)
        if (Chair_System* c = nearestChair(dirty);
            c && c->Pos_of_Garbage_Collector && !blocked(c->Pos_of_Garbage_Collector->position())) {
            start({Task::Trash, c});
            return true;
        }
    if (Currency::Currency_Info* pile = fullestPile()) {
        start({Task::Cash, nullptr, nullptr, nullptr, pile});
        return true;
    }
    // Someone has still to pay though nobody stands at the counter yet, so the bot goes there
    // ahead of them.
    if (sells && spotFree && unpaidCustomers(view_) > 0) {
        start({Task::Sell});
        return true;
    }
    // Stock the empty stores before their customers come.
    if (Chair_System* c = nearestChair(emptyStore)) {
        Storage_Racks* rack = rackOf(view_, supplyType(*c));
        glm::vec3 at;
        if (rack && pickSpot(*rack, at) && !blocked(at) && rackCount(*rack) > 0) {
            start({Task::Fetch, nullptr, nullptr, nullptr, nullptr, supplyType(*c)});
            return true;
        }
    }
    return false;
}

// Picks the next job and leaves by way of start(), directly or through earn(), with Idle as the
// last resort. What the hands hold is dealt with before new work.
void SalonBot::choose(GameSession& game) {
    glm::vec3 at;
    if (briefcase(view_, at) && !blocked(at)) {
        start({Task::Briefcase});
        return;
    }
    // Hands first: trash to the box (after the next seat, while they hold more), supplies to a store.
    if (view_.trash > 0) {
        if (view_.trash < view_.trashLimit)
            if (Chair_System* c = nearestChair(dirty);
                c && c->Pos_of_Garbage_Collector && !blocked(c->Pos_of_Garbage_Collector->position())) {
                start({Task::Trash, c});
                return;
            }
        if (trashBox(view_, at) && !blocked(at)) {
            start({Task::Dump});
            return;
        }
    }
    if (view_.carried > 0)
        if (Chair_System* c = supplyTarget(view_.carriedType)) {
            start({Task::Supply, c});
            return;
        }
    if (!view_.tutorialDone) {
        engine::Transform* arrow = tutorialTarget(view_);
        if (arrow) {
            // The arrow stands over an area or a pad: pay while the wallet holds a step, else earn.
            Lock_Area* area = nullptr;
            // Something counts as under the arrow when it lies within 1.0 of it on the floor and
            // is still to be bought.
            if (view_.areas)
                for (Lock_Area* a : view_.areas->lockAreas)
                    if (a && a->gameObject().activeInHierarchy() && !areaBought(game, *a) &&
                        floorDistance(a->transform().position(), arrow->position()) < 1.0f)
                        area = a;
            Machines_Counter_Upgrade_System* pad = nullptr;
            for (Machines_Counter_Upgrade_System* p : view_.scene.pads)
                if (p->gameObject().activeInHierarchy() && padRemaining(*p) >= 0 &&
                    floorDistance(p->transform().position(), arrow->position()) < 1.0f)
                    pad = p;
            if (area) {
                if (view_.money >= areaStep(*area)) {
                    start({Task::Buy, nullptr, area});
                    return;
                }
                // If a step costs 50, the wallet holds 30 and the piles 25, collecting makes 55
                // and the next choice can pay. If the piles would not be enough, earn() decides.
                if (pileTotal() > 0 && view_.money + pileTotal() >= areaStep(*area)) {
                    start({Task::Cash, nullptr, nullptr, nullptr, fullestPile()});
                    return;
                }
                if (earn(game)) return;
            } else if (pad) {
                if (view_.money >= padStep(*pad) && !pad->isupgraded) {
                    start({Task::Pad, nullptr, nullptr, pad});
                    return;
                }
                if (pileTotal() > 0 && view_.money + pileTotal() >= padStep(*pad)) {
                    start({Task::Cash, nullptr, nullptr, nullptr, fullestPile()});
                    return;
                }
                if (earn(game)) return;
            } else if (!blocked(arrow->position())) {
                // Kept so that jobDone() can see the tutorial move on; start() does not set it.
                lastStepAtJob_ = view_.tutorialStep;
                start({Task::Tutorial});
                return;
            }
        }
    } else {
        // Areas first, in the order they are revealed; then the counter's levels.
        if (Lock_Area* area = revealedArea(game, view_);
            area && view_.money >= area->priceCount && !blocked(area->transform().position())) {
            // After the tutorial the wallet must cover the whole rest of the price; during it a
            // single step is enough.
            start({Task::Buy, nullptr, area});
            return;
        }
        if (Player_Upgrade_Counter* counter = counterToVisit(game)) {
            Job job;
            job.task = Task::Upgrade;
            job.counter = counter;
            start(job);
            return;
        }
        // The pad has to wait until no area is revealed, and then also for its full remaining
        // price.
        Lock_Area* next = revealedArea(game, view_);
        if (Machines_Counter_Upgrade_System* pad = activePad(view_); pad && !next && !pad->isupgraded &&
                                                                     view_.money >= padRemaining(*pad) &&
                                                                     !blocked(pad->transform().position())) {
            start({Task::Pad, nullptr, nullptr, pad});
            return;
        }
        const int need = nextNeed(game);
        // Cash is fetched ahead of the chores only if the piles close the gap: with 300 needed and
        // 180 in the wallet they must hold at least 120.
        if (Currency::Currency_Info* pile = fullestPile();
            pile && need > 0 && view_.money + pileTotal() >= need) {
            start({Task::Cash, nullptr, nullptr, nullptr, pile});
            return;
        }
    }
    if (earn(game)) return;
    start({Task::Idle});
}

// Gives the floor point for a job, worked out again each frame so that moved or switched off
// targets are noticed. False means there is nowhere to go, and `out` must not be used then.
bool SalonBot::targetOf(const Job& job, glm::vec3& out) const {
    switch (job.task) {
    case Task::Idle:
        // By the counter, where the next customer comes; where it stands without one.
        if (!sellSpot(view_, out)) out = view_.player;
        return true;
    case Task::Tutorial:
        if (engine::Transform* t = tutorialTarget(view_)) {
            out = t->position();
            return true;
        }
        return false;
    case Task::Briefcase:
        return briefcase(view_, out);
    case Task::Buy:
        if (!job.area || !job.area->gameObject().activeInHierarchy()) return false;
        out = job.area->transform().position();
        return true;
    case Task::Pad:
        if (!job.pad || !job.pad->gameObject().activeInHierarchy()) return false;
        out = job.pad->transform().position();
        return true;
    case Task::Upgrade:
        if (!job.counter || !job.counter->gameObject().activeInHierarchy()) return false;
        out = job.counter->transform().position();
        return true;
    case Task::Sell:
        return sellSpot(view_, out);
    case Task::Cash:
        if (!job.pile || !job.pile->gameObject().activeInHierarchy()) return false;
        out = job.pile->transform().position();
        return true;
    case Task::Fetch:
        if (Storage_Racks* rack = rackOf(view_, job.type); rack && pickSpot(*rack, out)) {
            // Come at the spot straight out from the rack, so the way there crosses no other rack's zone
            // (empty hands take whatever rack they pass).
            if (!approached_) out += approachOffset(out - rack->transform().position());
            return true;
        }
        return false;
    case Task::Supply: {
        if (!job.chair || !job.chair->Pos_of_ItemDrop) return false;
        out = job.chair->Pos_of_ItemDrop->position();
        // Come at the store from its outer side: a way past a neighbour's store of the same kind
        // would leave the stack there.
        if (!approached_) out += approachOffset(out - job.chair->transform().position());
        return true;
    }
    case Task::Serve:
        if (!job.chair || !job.chair->Pos_of_service) return false;
        out = job.chair->Pos_of_service->position();
        return true;
    case Task::Trash:
        if (!job.chair || !job.chair->Pos_of_Garbage_Collector) return false;
        out = job.chair->Pos_of_Garbage_Collector->position();
        return true;
    case Task::Dump:
        return trashBox(view_, out);
    }
    return false;
}

// True when the job is over, for good or ill; choose() does not ask which. Besides the shared time
// limit, each task has its own signs of success and its own time to give up after arriving.
bool SalonBot::jobDone(GameSession& game) {
    const double since = view_.time - startedAt_;
    // Stays at -1 until steer() notes the arrival, so tests such as there >= 0.5 cannot pass on
    // the way.
    const double there = arrivedAt_ >= 0 ? view_.time - arrivedAt_ : -1.0;
    if (since > kJobTimeout) {
        glm::vec3 target;
        if (targetOf(job_, target)) block(target, kBlockFor, "it took too long");
        return true;
    }
    switch (job_.task) {
    case Task::Idle:
        // A short job by design: the chores are looked over again after a second.
        return since >= 1.0;
    case Task::Tutorial:
        // Back to the arrow now and then, to see whether the wallet is short.
        return view_.tutorialDone || view_.tutorialStep != lastStepAtJob_ || since > 6.0;
    case Task::Briefcase:
        return there >= 1.5;
    case Task::Buy:
        if (!job_.area || areaBought(game, *job_.area)) return true;
        // Half a second on the spot gives the payment time to run; then a wallet below one step
        // ends the stay.
        return there >= 0.5 && view_.money < areaStep(*job_.area);
    case Task::Pad:
        if (!job_.pad || padLevel(*job_.pad) != startLevel_ || padRemaining(*job_.pad) < 0) return true;
        return there >= 0.5 && view_.money < padStep(*job_.pad) && padRemaining(*job_.pad) > 0;
    case Task::Upgrade: {
        if (!job_.counter || !job_.counter->gameObject().activeInHierarchy()) return true;
        if (blocked(job_.counter->transform().position())) return true;
        if (panelShown(*job_.counter)) {
            // Also true on the way, where `there` is -1, so a panel that opens early does not end
            // the job.
            if (there < 0.3) return false; // on the zone, the panel's rows are read and tapped
            // Stays as long as a row on this panel is worth buying; tapRows() does the buying
            // meanwhile.
            for (size_t i = 0; i < view_.scene.upgradeRows.size(); ++i)
                if (rowOnPanel(*view_.scene.upgradeRows[i], *job_.counter) && wanted(game, i)) return false;
            return true;
        }
        if (there >= 2.0) {
            block(job_.counter->transform().position(), kBlockFor, "its panel did not open");
            return true;
        }
        return false;
    }
    case Task::Sell:
        if (cashierHired(view_)) return true;
        // Pushed forward while there is work, so the bot leaves a second after the last of it. If
        // nobody came during the walk, the job can end on arrival.
        if (waitingAtCounter(view_) > 0 || saleRunning(view_)) busyAt_ = view_.time;
        return there >= 0 && view_.time - busyAt_ > 1.0;
    case Task::Cash:
        return pileAmount(job_.pile) == 0 || there >= 1.0;
    case Task::Fetch: {
        if (view_.carried != lastCarried_) changedAt_ = view_.time;
        // Empty hands took the wrong items. The type is marked so that later fetches keep to the
        // approach, and choose() finds a store for what is now carried.
        if (view_.carried > 0 && view_.carriedType != job_.type && job_.type >= 0 &&
            job_.type < kSupplyTypes) {
            straightFailed_[static_cast<size_t>(job_.type)] = true; // passed another rack on the way
            return true;
        }
        if (view_.carried >= view_.capacity && view_.capacity > 0) return true;
        if (there < 0) return false;
        // The stack grew and then stayed the same for 0.8 s, so the rack gives no more for now.
        if (view_.carried > startCarried_ && view_.time - changedAt_ > 0.8) return true;
        Storage_Racks* rack = rackOf(view_, job_.type);
        // Gives up after 8 s in any case, and after 3 s when the rack is empty but the hands hold
        // something worth delivering.
        return there > 8.0 || !rack || (rackCount(*rack) == 0 && there > 3.0 && view_.carried > 0);
    }
    case Task::Supply:
        if (view_.carried == 0) return true;
        // Part of the stack is dropped and another store now scores better, so the rest goes
        // there.
        if (view_.carried < startCarried_ && supplyTarget(view_.carriedType) != job_.chair) return true;
        return there >= 3.0;
    case Task::Serve:
        if (!job_.chair || !job_.chair->isCustomer_Sitted) return true;
        // IsServing is false both before and after the service; remembering that it was seen tells
        // the two apart. If it has not been seen after 2 s on the spot, the job is given up.
        if (job_.chair->IsServing) sawServing_ = true;
        if (sawServing_ && !job_.chair->IsServing) return true;
        return there >= 2.0 && !sawServing_;
    case Task::Trash:
        return !job_.chair || view_.trash > startTrash_ || !hasTrash(*job_.chair) || there >= 3.0;
    case Task::Dump:
        return view_.trash == 0 || there >= 3.0;
    }
    return true;
}

// Moves the stick one frame closer to the target. In turn it checks for arrival, decides whether
// the approach is needed, renews the way, moves on along its corners, and deals with ways that end
// short or are barred. A return before the end leaves the rest to the next frame.
void SalonBot::steer(GameSession& game, engine::ScriptedJoystick& stick, glm::vec3 target) {
    const glm::vec3 here = view_.player;
    const bool wasPushing = pushing_; // the stick was pushed along a way the frame before
    pushing_ = false;
    if (approaching() && floorDistance(here, target) <= 2.0f * kArrive) {
        // The stick is not changed here: the next frame's target is the spot itself and the bot
        // walks on without stopping.
        approached_ = true;
        return;
    }
    if (floorDistance(here, target) <= kArrive) {
        stick.set(0.0f, 0.0f);
        // Set once, since the time on the spot is counted from the first arrival.
        if (arrivedAt_ < 0) arrivedAt_ = view_.time;
        return;
    }
    // A straight way to the spot that passes no other zone of its kind needs no approach.
    // A fetch whose straight way once took another rack's items keeps to the approach.
    const bool straightFailed = job_.task == Task::Fetch && job_.type >= 0 && job_.type < kSupplyTypes &&
                                straightFailed_[static_cast<size_t>(job_.type)];
    if (approaching() && !approachChecked_ && !straightFailed) {
        // Tried once per job, because it costs a whole plan.
        approachChecked_ = true;
        glm::vec3 spot;
        std::string error;
        if (spotOf(job_, spot) && planner_.plan(game.world(), here, spot, corners_, error) &&
            !corners_.empty() && !crossesOtherZone(here, corners_)) {
            approached_ = true;
            target = spot;
        }
        // These corners led to the spot for the test; clearing them makes the block below plan for
        // the current target.
        corners_.clear();
    }
    // A new way is needed when the target has moved, when the old way is more than a second old,
    // or when there is none.
    if (floorDistance(plannedFor_, target) > 0.05f || view_.time - plannedAt_ > 1.0 || corners_.empty()) {
        std::string error;
        corners_.clear();
        if (!planner_.plan(game.world(), here, target, corners_, error) || corners_.empty()) {
            if (trace_) std::fprintf(stderr, "%8.2f no path: %s\n", view_.time, error.c_str());
            // Without a plan the target becomes the one corner, so the bot heads straight for it.
            corners_.assign(1, target);
        }
        corner_ = 0;
        plannedFor_ = target;
        plannedAt_ = view_.time;
        // No room in front of the spot (a wall, furniture): try the next side, then go straight for it.
        if (approaching() && floorDistance(corners_.back(), target) > 0.1f) {
            // Sides 0, 1 and 2 are tried in turn; the third failure gives up on the approach. The
            // return lets the next frame work out the new point first.
            if (++approachSide_ >= 3) approached_ = true;
            corners_.clear();
            return;
        }
    }
    // Corners already reached are passed over, but the last one is kept so that corner_ remains a
    // valid index.
    while (corner_ + 1 < corners_.size() && floorDistance(corners_[corner_], here) <= kArrive)
        ++corner_;
    // The way ends short of the target: it cannot be reached from here.
    if (corner_ + 1 == corners_.size() && floorDistance(corners_[corner_], here) <= kArrive &&
        floorDistance(corners_[corner_], target) > 3.0f * kArrive) {
        if (shortAt_ < 0) shortAt_ = view_.time;
        if (approaching()) {
            approached_ = true; // no room in front of it: go straight for the spot
            shortAt_ = -1.0;
        } else if (view_.time - shortAt_ > 1.5) {
            block(target, kBlockFor, "the way ends short of it");
            // The next jobDone() sees the job as overdue and ends it, after the 1.5 s allowed here
            // for a better plan.
            startedAt_ = -1e9;
        }
        stick.set(0.0f, 0.0f);
        return;
    }
    shortAt_ = -1.0;
    auto* movement = view_.scene.player;
    const engine::Transform* camera =
        movement && movement->cameram ? &movement->cameram->transform() : nullptr;
    const glm::vec3 ahead = corners_[corner_] - here;
    // Pushed for a second without moving: something the navmesh does not know of (furniture that
    // came with an area) is in the way. Step aside, to one side and then the other, and go on.
    if (view_.time < sidestepUntil_) {
        // A quarter turn from the way ahead, plus a little backwards: heading along x with side 1
        // gives (-0.3, 0, 1).
        const glm::vec3 aside =
            glm::vec3(-ahead.z, 0.0f, ahead.x) * static_cast<float>(sidestepSide_) - 0.3f * ahead;
        const glm::vec2 s = stickFor(aside, camera);
        stick.set(s.x, s.y);
        // pushing_ stays false during the sidestep, so the check for being stuck starts afresh
        // afterwards.
        return;
    }
    // Progress is measured over a full second of pushing; moving less than 0.1 in that time counts
    // as stuck.
    if (!wasPushing || view_.time - stuckCheckAt_ >= 1.0) {
        if (wasPushing && floorDistance(here, stuckFrom_) < 0.1f) {
            sidestepSide_ = -sidestepSide_;
            sidestepUntil_ = view_.time + 0.6;
            plannedAt_ = -1e9; // a new way from where the step ends
            if (trace_)
                std::fprintf(stderr, "%8.2f stuck at (%.2f, %.2f): stepping aside\n", view_.time, here.x,
                             here.z);
        }
        stuckFrom_ = here;
        stuckCheckAt_ = view_.time;
    }
    pushing_ = true;
    const glm::vec2 s = stickFor(ahead, camera);
    stick.set(s.x, s.y);
}

namespace {

float distanceToSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    const glm::vec2 q(p.x, p.z), u(a.x, a.z), v(b.x, b.z);
    const glm::vec2 uv = v - u;
    const float len2 = glm::dot(uv, uv);
    // The clamp keeps the nearest point on the segment: from (0, 0) to (2, 0), the point (5, 4) is
    // measured to the end (2, 0), giving 5. Two equal ends are treated as a point, which avoids
    // dividing by zero.
    const float t = len2 > 0.0f ? glm::clamp(glm::dot(q - u, uv) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(q - (u + t * uv));
}

} // namespace

// Whether the way from `from` along `corners` passes another rack's zone (a fetch)
// or another store of the carried kind (a supply), where the stack would change.
bool SalonBot::crossesOtherZone(glm::vec3 from, const std::vector<glm::vec3>& corners) const {
    constexpr float kReach = 1.6f; // half a zone's diagonal, the player's radius and a margin
    auto near = [&](glm::vec3 p) {
        // The corners do not include the start, so the first segment runs from where the bot
        // stands.
        glm::vec3 a = from;
        for (glm::vec3 b : corners) {
            if (distanceToSegment(p, a, b) < kReach) return true;
            a = b;
        }
        return false;
    };
    if (job_.task == Task::Fetch) {
        // The wanted rack is left out, as the way has to end in its zone.
        for (Storage_Racks* rack : view_.scene.racks) {
            glm::vec3 at;
            if (rack->id != job_.type && rack->gameObject().activeInHierarchy() && pickSpot(*rack, at) &&
                near(at))
                return true;
        }
        return false;
    }
    for (Chair_System* c : view_.chairs)
        if (c != job_.chair && supplyType(*c) == view_.carriedType && c->Pos_of_ItemDrop &&
            near(c->Pos_of_ItemDrop->position()))
            return true;
    return false;
}

void SalonBot::trace(const char* what, glm::vec3 target) const {
    std::fprintf(stderr, "%8.2f %s pos %.2f %.2f target %.2f %.2f carrying %d trash %d\n", view_.time, what,
                 view_.player.x, view_.player.z, target.x, target.z, view_.carried, view_.trash);
}

// The frame's order matters: the view first, then the report and the taps, then jobDone(), which
// needs the last frame's load before watch() overwrites it. If the view cannot be read, the bot
// lets go of the stick.
void SalonBot::beforeFrame(GameSession& game, engine::ScriptedJoystick& stick) {
    if (!readView(game, view_)) {
        stick.set(0.0f, 0.0f);
        return;
    }
    observe(game);
    tapRows(game);
    const bool done = jobDone(game);
    watch();
    if (done) choose(game);
    glm::vec3 target;
    // The target vanished in the middle of a job, for instance an area that was switched off. A
    // new job is chosen at once, and if that has no target either, the stick stays at rest for
    // this frame.
    if (!targetOf(job_, target)) {
        stick.set(0.0f, 0.0f);
        choose(game);
        if (!targetOf(job_, target)) return;
    }
    if (trace_ && view_.time - lastTrace_ >= 2.0) {
        lastTrace_ = view_.time;
        trace(describe(job_).c_str(), target);
    }
    steer(game, stick, target);
}

void SalonBot::print(std::FILE* out) const {
    std::fprintf(out, "  tutorial steps\n");
    for (const auto& [step, t] : report_.steps)
        std::fprintf(out, "    step %2d at %8.2f s\n", step, t);
    if (report_.tutorialDoneAt >= 0)
        std::fprintf(out, "    done    at %8.2f s\n", report_.tutorialDoneAt);
    else
        std::fprintf(out, "    not done\n");
    std::fprintf(out, "  purchases\n");
    for (const auto& p : report_.purchases) {
        // `id` holds the level reached for a station or an upgrade, and the area's own Id for the
        // other kinds, hence the three formats.
        if (p.kind == "station")
            std::fprintf(out, "    %8.2f s  counter upgrade level %d for %d\n", p.time, p.id, p.price);
        else if (p.kind == "upgrade")
            std::fprintf(out, "    %8.2f s  %s level %d for %d\n", p.time, p.row.c_str(), p.id, p.price);
        else
            std::fprintf(out, "    %8.2f s  %s %d for %d\n", p.time, p.kind.c_str(), p.id, p.price);
    }
    if (report_.allAreasAt >= 0) std::fprintf(out, "    every area bought at %.2f s\n", report_.allAreasAt);
    // Five readings a line: an hour is a dozen lines.
    std::fprintf(out, "  money (wallet every 30 s)\n");
    // The line ends after the fifth reading or after the last one, so 7 readings give a line of
    // five and a line of two.
    for (size_t i = 0; i < report_.money.size(); ++i)
        std::fprintf(out, "%s%6.0f s %6.0f%s", i % 5 == 0 ? "   " : "  ", report_.money[i].first,
                     report_.money[i].second, i % 5 == 4 || i + 1 == report_.money.size() ? "\n" : "");
    std::fprintf(out, "  upgrades          %d hires, %d player, %d staff\n", report_.hires,
                 report_.playerUpgrades, report_.staffUpgrades);
    std::fprintf(out, "  customers served  %d\n", report_.served);
    std::fprintf(out, "  bot idle          %.2f s\n", report_.idleSeconds);
    if (!report_.watchdog.empty()) {
        std::fprintf(out, "  no progress for a minute, %zu times\n", report_.watchdog.size());
        // At most five warnings are written out; the line above gives their full number.
        for (size_t i = 0; i < report_.watchdog.size() && i < 5; ++i)
            std::fprintf(out, "    %s\n", report_.watchdog[i].c_str());
    }
}
