// The choice table: when each task applies. Whenever a task ends the bot goes
// through the choices in its profile's order and takes the first that applies;
// with none it waits by the counter.
#include <cmath>
#include <cstdint>
#include <string>

#include "app/bot/bot_stations.h"
#include "app/bot/salon_bot.h"
#include "app/game_session.h"
#include "engine/core/floor_math.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/customers/Chair_System.h"
#include "game/economy/Currency_Info.h"
#include "game/stations/Car_Reception_Table_Pizza_reciver.h"
#include "game/supplies/Storage_Racks.h"
#include "game/unlocking/AreasHandler.h"
#include "game/unlocking/Lock_Area.h"
#include "game/upgrades/Machines_Counter_Upgrade_System.h"
#include "game/upgrades/Player_Upgrade_Counter.h"

namespace {

// A negative supplyType means the chair uses no supplies, so its store is not asked about. For
// chairs that do, a stocked store falls here and an empty one to needsSupply, so one chair never
// matches both.
bool needsService(const SalonBot&, const Chair_System& c) {
    return isManual(c) && c.isCustomer_Sitted && !c.IsServing && (supplyType(c) < 0 || storeCount(c) > 0);
}

bool needsSupply(const SalonBot&, const Chair_System& c) {
    return isManual(c) && c.isCustomer_Sitted && supplyType(c) >= 0 && storeCount(c) == 0;
}

// Trash counts only once the customer has left the seat.
bool dirty(const SalonBot&, const Chair_System& c) {
    return hasTrash(c) && !c.isCustomer_Sitted;
}

// The same as needsSupply without the seated customer, so it finds stores to fill ahead of time.
bool emptyStore(const SalonBot&, const Chair_System& c) {
    return isManual(c) && supplyType(c) >= 0 && storeCount(c) == 0;
}

// What the tutorial's arrow stands over: an unbought area or a pad with a level left.
struct ArrowSpot {
    // Set alone when the arrow stands over neither an area nor a pad; the tutorial_arrow choice
    // handles that case.
    engine::Transform* arrow = nullptr;
    Lock_Area* area = nullptr;
    Machines_Counter_Upgrade_System* pad = nullptr;
};

// Matches the arrow to what lies within 1 unit of it on the floor. Nothing is kept between calls:
// each tutorial choice asks again and sees the current state. After the tutorial, or without an
// arrow, all three pointers stay null.
ArrowSpot arrowSpot(GameSession& game, const BotView& view) {
    ArrowSpot spot;
    if (view.tutorialDone) return spot;
    spot.arrow = tutorialTarget(view);
    if (!spot.arrow) return spot;
    const glm::vec3 at = spot.arrow->position();
    if (view.areas)
        for (Lock_Area* a : view.areas->lockAreas)
            if (a && a->gameObject().activeInHierarchy() && !areaBought(game, *a) &&
                engine::floorDistance(a->transform().position(), at) < 1.0f)
                spot.area = a;
    // A negative padRemaining rules the pad out; zero still counts as a match.
    for (Machines_Counter_Upgrade_System* p : view.scene.pads)
        if (p->gameObject().activeInHierarchy() && padRemaining(*p) >= 0 &&
            engine::floorDistance(p->transform().position(), at) < 1.0f)
            spot.pad = p;
    return spot;
}

} // namespace

// Each entry fills `job` while it checks, and what it wrote matters only when it returns true. The
// names are what isBotChoice accepts, and the null entry at the end stops the loops over the
// table, so it has to stay last.
const SalonBot::ChoiceDef SalonBot::kChoices[] = {
    {"power_up",
     [](SalonBot& b, GameSession&, Job& job) {
         if (b.view_.carried > 0 || b.view_.trash > 0) return false; // hands first
         job = {Task::PowerUp};
         job.powerUp = b.powerUpToTake();
         return job.powerUp != nullptr;
     }},
    {"briefcase",
     [](SalonBot& b, GameSession&, Job& job) {
         glm::vec3 at;
         job.task = Task::Briefcase;
         // The order matters: `at` has no value until briefcase has filled it. The other choices
         // that look up a spot rely on the same order.
         return briefcase(b.view_, at) && !b.blocked(at);
     }},
    // Hands first: trash to the box (after the next seat, while they hold more), supplies to a store.
    {"trash_on_the_way",
     [](SalonBot& b, GameSession&, Job& job) {
         // Only for hands partly full: with a limit of 10 this covers 1 to 9. At the limit the
         // trash has to go to the box first.
         if (b.view_.trash == 0 || b.view_.trash >= b.view_.trashLimit) return false;
         Chair_System* c = b.nearestChair(dirty);
         job = {Task::Trash, c};
         return c && c->Pos_of_Garbage_Collector && !b.blocked(c->Pos_of_Garbage_Collector->position());
     }},
    {"dump_trash",
     [](SalonBot& b, GameSession&, Job& job) {
         glm::vec3 at;
         job.task = Task::Dump;
         return b.view_.trash > 0 && trashBox(b.view_, at) && !b.blocked(at);
     }},
    {"supply_chair",
     [](SalonBot& b, GameSession&, Job& job) {
         if (b.view_.carried == 0) return false;
         // supplyTarget has already left out stores whose drop point is blocked, so no such check
         // follows here.
         job = {Task::Supply, b.supplyTarget(b.view_.carriedType)};
         return job.chair != nullptr;
     }},
    // Supplies that no open store takes would keep the hands full for good.
    {"discard_supplies",
     [](SalonBot& b, GameSession&, Job& job) {
         glm::vec3 at;
         job.task = Task::Discard;
         // A negative strandedSince_ means the supplies are not stranded. With discardAfter at 20,
         // supplies stranded since second 100 may be thrown away from second 120.
         return b.view_.carried > 0 && b.strandedSince_ >= 0 &&
                b.view_.time - b.strandedSince_ >= b.policy_.discardAfter && trashBox(b.view_, at) &&
                !b.blocked(at);
     }},
    {"detour",
     [](SalonBot& b, GameSession& game, Job& job) {
         // Leaving before any draw keeps the random sequence of a profile without detours
         // unchanged.
         if (b.policy_.detourEvery <= 0.0) return false;
         const double every = b.policy_.detourEvery;
         // The first call only sets the timer, half to one and a half times the interval ahead: 60
         // seconds gives 30 to 90.
         if (b.nextDetourAt_ < 0) b.nextDetourAt_ = b.view_.time + every * (0.5 + b.random_.value());
         if (b.view_.time < b.nextDetourAt_) return false;
         // Set again before a point is looked for, so when detourPoint finds none the bot waits a
         // whole new interval instead of trying at every choice.
         b.nextDetourAt_ = b.view_.time + every * (0.5 + b.random_.value());
         job.task = Task::Detour;
         return b.detourPoint(game, job.point);
     }},
    // The tutorial's arrow over an area or a pad: pay while the wallet holds a step, else earn.
    {"tutorial_area",
     [](SalonBot& b, GameSession& game, Job& job) {
         const ArrowSpot spot = arrowSpot(game, b.view_);
         job = {Task::Buy, nullptr, spot.area};
         // One payment step is enough here, while buy_area waits for the whole price.
         return spot.area && b.view_.money >= areaStep(*spot.area);
     }},
    {"tutorial_area_cash",
     [](SalonBot& b, GameSession& game, Job& job) {
         const ArrowSpot spot = arrowSpot(game, b.view_);
         if (!spot.area) return false;
         const std::int64_t piles = b.pileTotal();
         job = {Task::Cash, nullptr, nullptr, nullptr, b.fullestPile()};
         // Collecting is worth it only if it reaches the next step: with 30 in the wallet, 50 in
         // piles and a step of 100 this declines, and the bot goes on to choices that earn.
         return piles > 0 && b.view_.money + piles >= areaStep(*spot.area);
     }},
    {"tutorial_pad",
     [](SalonBot& b, GameSession& game, Job& job) {
         const ArrowSpot spot = arrowSpot(game, b.view_);
         job = {Task::Pad, nullptr, nullptr, spot.pad};
         // An area under the arrow takes precedence over a pad.
         return !spot.area && spot.pad && b.view_.money >= padStep(*spot.pad) && !spot.pad->isupgraded;
     }},
    {"tutorial_pad_cash",
     [](SalonBot& b, GameSession& game, Job& job) {
         const ArrowSpot spot = arrowSpot(game, b.view_);
         if (spot.area || !spot.pad) return false;
         const std::int64_t piles = b.pileTotal();
         job = {Task::Cash, nullptr, nullptr, nullptr, b.fullestPile()};
         return piles > 0 && b.view_.money + piles >= padStep(*spot.pad);
     }},
    {"tutorial_arrow",
     [](SalonBot& b, GameSession& game, Job& job) {
         const ArrowSpot spot = arrowSpot(game, b.view_);
         // An area or pad that cannot be paid yet must not end up here, or the bot would stand at
         // the arrow instead of earning.
         if (!spot.arrow || spot.area || spot.pad || b.blocked(spot.arrow->position())) return false;
         // Written only after every check has passed, so a declined choice leaves the recorded
         // step alone.
         b.lastStepAtJob_ = b.view_.tutorialStep;
         job.task = Task::Tutorial;
         return true;
     }},
    // Once the tutorial is over: areas first, in the order they are revealed; then the counter's levels.
    {"buy_area",
     [](SalonBot& b, GameSession& game, Job& job) {
         if (!b.view_.tutorialDone) return false;
         Lock_Area* area = revealedArea(game, b.view_);
         job = {Task::Buy, nullptr, area};
         return area && b.view_.money >= area->priceCount && !b.blocked(area->transform().position());
     }},
    {"upgrade_counter",
     [](SalonBot& b, GameSession& game, Job& job) {
         if (!b.view_.tutorialDone) return false;
         job.task = Task::Upgrade;
         job.counter = b.counterToVisit(game);
         return job.counter != nullptr;
     }},
    {"counter_pad",
     [](SalonBot& b, GameSession& game, Job& job) {
         // A revealed area holds the pad back even when it cannot be paid yet, so the money is
         // saved for the area.
         if (!b.view_.tutorialDone || revealedArea(game, b.view_)) return false;
         Machines_Counter_Upgrade_System* pad = activePad(b.view_);
         job = {Task::Pad, nullptr, nullptr, pad};
         return pad && !pad->isupgraded && b.view_.money >= padRemaining(*pad) &&
                !b.blocked(pad->transform().position());
     }},
    {"cash_for_next",
     [](SalonBot& b, GameSession& game, Job& job) {
         if (!b.view_.tutorialDone) return false;
         // Zero when nothing is left to buy. The test for more than zero below also turns away a
         // negative remainder from a pad.
         const int need = b.nextNeed(game);
         Currency::Currency_Info* pile = b.fullestPile();
         job = {Task::Cash, nullptr, nullptr, nullptr, pile};
         // With 300 in the wallet and 250 in piles, a need of 500 is met and one of 600 is not.
         // pileTotal is 64 bits wide, so the sum is too.
         return pile && need > 0 && b.view_.money + b.pileTotal() >= need;
     }},
    // The salon's chores, most urgent first.
    {"sell_waiting",
     [](SalonBot& b, GameSession&, Job& job) {
         glm::vec3 spot;
         job.task = Task::Sell;
         return b.view_.counter && !cashierHired(b.view_) && sellSpot(b.view_, spot) && !b.blocked(spot) &&
                waitingAtCounter(b.view_) > 0;
     }},
    {"serve",
     [](SalonBot& b, GameSession&, Job& job) {
         Chair_System* c = b.nearestChair(needsService);
         job = {Task::Serve, c};
         return c && c->Pos_of_service && !b.blocked(c->Pos_of_service->position());
     }},
    {"fetch_needed",
     [](SalonBot& b, GameSession&, Job& job) {
         Chair_System* c = b.nearestChair(needsSupply);
         if (!c) return false;
         job.task = Task::Fetch;
         // Depending on the profile's rack policy this may be another type than the chair needs,
         // and -1 when no rack will do. handsTake then refuses a type that cannot join the stack
         // already carried.
         job.type = b.fetchType(supplyType(*c));
         return job.type >= 0 && b.handsTake(job.type);
     }},
    {"collect_trash",
     [](SalonBot& b, GameSession&, Job& job) {
         // Unlike trash_on_the_way this also starts with no trash in hand, but not while supplies
         // are carried.
         if (b.view_.carried != 0) return false;
         Chair_System* c = b.nearestChair(dirty);
         job = {Task::Trash, c};
         return c && c->Pos_of_Garbage_Collector && !b.blocked(c->Pos_of_Garbage_Collector->position());
     }},
    {"collect_cash",
     [](SalonBot& b, GameSession&, Job& job) {
         job = {Task::Cash, nullptr, nullptr, nullptr, b.fullestPile()};
         return job.pile != nullptr;
     }},
    {"sell_unpaid",
     [](SalonBot& b, GameSession&, Job& job) {
         glm::vec3 spot;
         job.task = Task::Sell;
         // Looser than sell_waiting: it goes by unpaidCustomers instead of those already waiting
         // at the counter.
         return b.view_.counter && !cashierHired(b.view_) && sellSpot(b.view_, spot) && !b.blocked(spot) &&
                unpaidCustomers(b.view_) > 0;
     }},
    // The product corner: boxes in hand go to the drive-thru table; boxes there are sold to the car at
    // the window; more are fetched while the cars want more than the table holds. The packing table
    // holds 40 and packs no more, so this ends when they are sold.
    {"deliver_boxes",
     [](SalonBot& b, GameSession&, Job& job) {
         glm::vec3 at;
         job.task = Task::Window;
         return b.view_.boxes > 0 && windowStandSpot(b.view_, at) && !b.blocked(at);
     }},
    {"sell_to_car",
     [](SalonBot& b, GameSession&, Job& job) {
         glm::vec3 at;
         job.task = Task::Window;
         return !attendantHired(b.view_) && boxesOnWindowTable(b.view_) > 0 && carAtWindow(b.view_) &&
                windowStandSpot(b.view_, at) && !b.blocked(at);
     }},
    // The drive-thru's pile fills five boxes at a time; it is on the way.
    {"collect_box_cash",
     [](SalonBot& b, GameSession&, Job& job) {
         job = {Task::Cash, nullptr, nullptr, nullptr, driveThruPile(b.view_)};
         // The pile is tested first because driveThru is dereferenced right after it. At a price
         // of 20 the pile has to hold 100.
         return job.pile && pileAmount(job.pile) >= 5 * b.view_.driveThru->PizzaPrice &&
                !b.blocked(job.pile->transform().position());
     }},
    {"fetch_boxes",
     [](SalonBot& b, GameSession&, Job& job) {
         const BotView& v = b.view_;
         glm::vec3 at;
         job.task = Task::Boxes;
         // Hands with supplies or trash would carry them along (or take no box).
         return v.boxes == 0 && v.carried == 0 && v.trash == 0 && boxesOnPackingTable(v) > 0 &&
                boxesStillWanted(v) > 0 && boxPickSpot(v, at) && !b.blocked(at);
     }},
    // Stock the empty stores before their customers come.
    {"stock_empty",
     [](SalonBot& b, GameSession&, Job& job) {
         Chair_System* c = b.nearestChair(emptyStore);
         if (!c) return false;
         job.task = Task::Fetch;
         job.type = b.fetchType(supplyType(*c));
         return job.type >= 0 && b.handsTake(job.type);
     }},
    {nullptr, nullptr},
};

bool isBotChoice(const std::string& name) {
    for (const SalonBot::ChoiceDef* c = SalonBot::kChoices; c->name; ++c)
        if (name == c->name) return true;
    return false;
}

// Listed in the table's order, not alphabetically.
std::vector<std::string> botChoiceNames() {
    std::vector<std::string> names;
    for (const SalonBot::ChoiceDef* c = SalonBot::kChoices; c->name; ++c)
        names.emplace_back(c->name);
    return names;
}

// The order of choices_ is the whole priority rule. A choice that declines can still draw random
// numbers or set the detour timer, so reordering a profile changes its later draws as well.
void SalonBot::choose(GameSession& game) {
    for (const ChoiceDef* choice : choices_) {
        // A fresh job for each try, so fields filled by a choice that declined do not leak into
        // the next.
        Job job;
        if (choice->applies(*this, game, job)) {
            start(job);
            return;
        }
    }
    start({Task::Idle});
}

// Null when no chair fits; on equal distances the earlier chair stays. Blocked spots are not
// looked at here, because each task stands at a different point of the chair and its choice checks
// that one.
Chair_System* SalonBot::nearestChair(bool (*fits)(const SalonBot&, const Chair_System&)) const {
    Chair_System* best = nullptr;
    float bestDistance = 1e9f;
    for (Chair_System* c : view_.chairs) {
        if (!fits(*this, *c)) continue;
        const float d = engine::floorDistance(c->transform().position(), view_.player);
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
        // Lowest wins: an empty store with a customer waiting scores 0, an empty one without
        // scores 5, and a store holding one item scores 15. The customer therefore only decides
        // between empty stores, and stock level decides the rest.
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
    // Starting at zero with a strict comparison means an empty pile is never picked, and on equal
    // amounts the one considered first stays: counter, then chairs, then drive-thru.
    int most = 0;
    auto consider = [&](Currency::Currency_Info* pile) {
        const int amount = pileAmount(pile);
        if (amount > most && !blocked(pile->transform().position())) {
            best = pile;
            most = amount;
        }
    };
    consider(counterPile(view_));
    for (Chair_System* c : view_.chairs)
        consider(c->currencyInfo);
    consider(driveThruPile(view_));
    return best;
}

// Adds up the same piles that fullestPile chooses from, but without asking whether they are
// blocked.
std::int64_t SalonBot::pileTotal() const {
    std::int64_t total = pileAmount(counterPile(view_));
    for (Chair_System* c : view_.chairs)
        total += pileAmount(c->currencyInfo);
    total += pileAmount(driveThruPile(view_));
    return total;
}

bool SalonBot::handsTake(int type) const {
    // A stack holds one kind, up to the capacity: anything else takes nothing at a rack.
    return view_.carried == 0 || (view_.carriedType == type && view_.carried < view_.capacity);
}

// Returns the id of the rack to fetch from, or -1. A policy other than Needed draws evenly among
// the open racks; when it has no candidate, the needed rack is the fallback.
int SalonBot::fetchType(int needed) {
    auto open = [&](const Storage_Racks& rack) {
        glm::vec3 at;
        return rack.gameObject().activeInHierarchy() && pickSpot(rack, at) && !blocked(at) &&
               rackCount(rack) > 0;
    };
    if (policy_.rack != BotPolicy::Rack::Needed) {
        // "other" leaves the needed one out while another is open.
        const bool others = policy_.rack == BotPolicy::Rack::Other;
        // Used in both passes below, which must agree on the candidates for the drawn index to
        // fit.
        auto candidate = [&](const Storage_Racks& rack) {
            return (!others || rack.id != needed) && open(rack);
        };
        int count = 0;
        for (const Storage_Racks* rack : view_.scene.racks)
            count += candidate(*rack);
        // Nothing is drawn when there is no candidate.
        int pick = count > 0 ? random_.range(0, count) : -1;
        // pick counts down only on candidates, since && skips the decrement for the others. With
        // three candidates and a pick of 1, the first lowers it to 0 and the second is returned.
        for (const Storage_Racks* rack : view_.scene.racks)
            if (candidate(*rack) && pick-- == 0) return rack->id;
    }
    Storage_Racks* rack = rackOf(view_, needed);
    return rack && open(*rack) ? needed : -1;
}

bool SalonBot::detourPoint(GameSession& game, glm::vec3& out) {
    const float angle = random_.range(0.0f, 6.2831853f);
    // The lower bound gives way when the radius is below 1: a radius of 5 draws from 1 to 5, a
    // radius of 0.5 is always 0.5.
    const float distance = random_.range(std::min(1.0f, policy_.detourRadius), policy_.detourRadius);
    const glm::vec3 goal = view_.player + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * distance;
    // Where the way there ends is a floor point that can be reached.
    std::string error;
    // corners_ is a member reused as a buffer. It is emptied before planning, and again once the
    // end point is taken, so the trial path is not left behind as one to walk.
    corners_.clear();
    if (!planner_.plan(game.world(), view_.player, goal, corners_, error) || corners_.empty()) return false;
    // The path's last corner is used instead of the drawn goal, which may lie where nobody can
    // stand.
    out = corners_.back();
    corners_.clear();
    return true;
}

// Goes in the order the purchases are made: a revealed area, then the active pad, then the
// cheapest row in rowPrices_. cash_for_next depends on this agreeing with what the bot would buy.
int SalonBot::nextNeed(GameSession& game) const {
    if (Lock_Area* area = revealedArea(game, view_)) return area->priceCount;
    if (Machines_Counter_Upgrade_System* pad = activePad(view_)) return padRemaining(*pad);
    // Zero doubles as "none found yet", which is why rows priced at zero or less are skipped:
    // prices of 0, 300 and 120 give 120.
    int cheapest = 0;
    for (size_t i = 0; i < rowPrices_.size(); ++i)
        if (rowPrices_[i] > 0 && (cheapest == 0 || rowPrices_[i] < cheapest)) cheapest = rowPrices_[i];
    return cheapest;
}
