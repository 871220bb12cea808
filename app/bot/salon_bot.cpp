#include "app/bot/salon_bot.h"

#include "app/bot/bot_stations.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/game_session.h"
#include "engine/core/floor_math.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/customers/Chair_System.h"
#include "game/unlocking/AreasHandler.h"
#include "game/unlocking/Lock_Area.h"
#include "game/upgrades/Machines_Counter_Upgrade_System.h"
#include "game/upgrades/Machines_Counter_Upgrades_Base.h"

namespace {

constexpr int kNeverSeen = -3;
constexpr double kMoneyEvery = 30.0; // the report's wallet readings

} // namespace

SalonBot::SalonBot(BotPolicy policy) : policy_(std::move(policy)) {
    // The regular player keeps the bot's old name, so its report reads as it always did.
    name_ = policy_.name.empty() || policy_.name == "greedy" ? "salon" : "salon (" + policy_.name + ")";
    for (const std::string& choice : policy_.choices)
        for (const ChoiceDef* c = kChoices; c->name; ++c)
            if (choice == c->name) choices_.push_back(c);
}

void SalonBot::begin(GameSession& game) {
    // SALON_BOT_TRACE=1 prints what the bot is after every two seconds, and each choice.
    trace_ = std::getenv("SALON_BOT_TRACE") != nullptr;
    random_.setSeed(game.options().seed);
    game.rebindJoysticks();
    readView(game, view_);
    salonSeen_ = view_.salon;
    progressAt_ = view_.time;
    lastMoney_ = view_.money;
    rowPrices_.assign(view_.scene.upgradeRows.size(), kNeverSeen);
    start(Job{});
}

void SalonBot::start(const Job& job) {
    job_ = job;
    startedAt_ = view_.time;
    arrivedAt_ = -1.0;
    changedAt_ = view_.time;
    busyAt_ = view_.time;
    startCarried_ = view_.carried;
    startTrash_ = view_.trash;
    startLevel_ = job.pad ? padLevel(*job.pad) : 0;
    sawServing_ = false;
    videoPressed_ = false;
    approached_ = false;
    approachSide_ = 0;
    approachChecked_ = false;
    corners_.clear();
    plannedAt_ = -1e9;
    shortAt_ = -1.0;
    drawStackGoal();
    react();
    if (trace_) std::fprintf(stderr, "%8.2f choose %s\n", view_.time, describe(job).c_str());
}

void SalonBot::block(glm::vec3 target, double seconds, const char* why) {
    // Left alone is the spot itself, not the point in front of it the bot was walking to.
    spotOf(job_, target);
    std::erase_if(blocked_, [&](const Blocked& b) { return b.until <= view_.time; });
    blocked_.push_back({target, view_.time + seconds});
    if (trace_)
        std::fprintf(stderr, "%8.2f leave %s at (%.2f, %.2f): %s\n", view_.time, describe(job_).c_str(),
                     target.x, target.z, why);
}

bool SalonBot::blocked(glm::vec3 target) const {
    for (const Blocked& b : blocked_)
        if (b.until > view_.time && engine::floorDistance(b.at, target) < 0.2f) return true;
    return false;
}

void SalonBot::observe(GameSession& game) {
    if (view_.salon != salonSeen_) {
        salonSeen_ = view_.salon;
        enteredSalon();
    }
    if (view_.tutorialStep != lastStep_) {
        lastStep_ = view_.tutorialStep;
        report_.steps.emplace_back(lastStep_, view_.time);
    }
    if (view_.tutorialDone && report_.tutorialDoneAt < 0) report_.tutorialDoneAt = view_.time;
    // Boxes that left the hands at the drive-thru were put on its table; those no longer there went
    // to cars.
    if (view_.boxes < lastBoxes_ && view_.driveThru) report_.boxesDelivered += lastBoxes_ - view_.boxes;
    lastBoxes_ = view_.boxes;
    report_.boxesSold = report_.boxesDelivered - boxesOnWindowTable(view_);
    if (view_.time + 1e-9 >= nextMoneyAt_) {
        report_.money.emplace_back(view_.time, view_.money);
        nextMoneyAt_ += kMoneyEvery;
    }
    // A customer leaving a chair is one served (by every chair of the scene, so a chair bought
    // meanwhile does not shift the others).
    const auto& chairs = view_.scene.chairs;
    seated_.resize(chairs.size(), false);
    for (size_t i = 0; i < chairs.size(); ++i) {
        const bool now = chairs[i]->isCustomer_Sitted && chairs[i]->gameObject().activeInHierarchy();
        if (seated_[i] && !now) ++report_.served;
        seated_[i] = now;
    }
    if (view_.areas) {
        const auto& areas = view_.areas->lockAreas;
        if (ownedFor_ != view_.areas) {
            // Areas the save already holds when the bot first sees the salon are not this run's purchases.
            ownedFor_ = view_.areas;
            owned_.assign(areas.size(), false);
            shownBefore_.assign(areas.size(), true);
            for (size_t i = 0; i < areas.size(); ++i)
                owned_[i] = areas[i] && areaBought(game, *areas[i]);
        }
        for (size_t i = 0; i < areas.size(); ++i) {
            if (!areas[i] || owned_[i]) continue;
            // Only an area on the floor takes payments, and its purchase hides
            // it: one neither shown now nor at the last look cannot have been
            // bought in between, so the store is not asked about it.
            const bool shown = areas[i]->gameObject().activeInHierarchy();
            const bool mayBeBought = shown || shownBefore_[i];
            shownBefore_[i] = shown;
            if (!mayBeBought || !areaBought(game, *areas[i])) continue;
            owned_[i] = true;
            report_.purchases.push_back({view_.time, areaKind(*areas[i]), areas[i]->Id, areas[i]->Price});
        }
        const bool salonKnown = view_.salon == 0 || view_.salon == 1;
        if (salonKnown && !areasDoneIn_[static_cast<size_t>(view_.salon)] && view_.tutorialDone) {
            // owned_ was brought up to date above: no second look at the store,
            // and none at the floor before every area is owned.
            const bool all =
                !owned_.empty() && std::all_of(owned_.begin(), owned_.end(), [](bool b) { return b; });
            if (all && revealedArea(game, view_) == nullptr) {
                areasDoneIn_[static_cast<size_t>(view_.salon)] = true;
                // The first salon the bot finished keeps the report's old line; a later one has its own.
                if (report_.allAreasAt < 0)
                    report_.allAreasAt = view_.time;
                else
                    report_.salonAreas.push_back({view_.salon, view_.time});
            }
        }
    }
    // Each pad's levels as they go up (a pad is followed from the first time it is on the floor).
    const auto& pads = view_.scene.pads;
    padLevels_.resize(pads.size(), -1);
    for (size_t i = 0; i < pads.size(); ++i) {
        Machines_Counter_Upgrade_System* pad = pads[i];
        if (!pad->gameObject().activeInHierarchy() && padLevels_[i] < 0) continue;
        const int level = padLevel(*pad);
        if (padLevels_[i] >= 0 && level > padLevels_[i]) {
            const auto& levels =
                pad->machines_Counter_Upgrades->data_To_SAVE.Machines_Counter_upgrade_Data_Containers;
            const int price = level - 1 < static_cast<int>(levels.size())
                                  ? levels[static_cast<size_t>(level - 1)].PriceToPurchase
                                  : 0;
            report_.purchases.push_back({view_.time, "station", level, price});
        }
        padLevels_[i] = level;
    }
    if (const Lock_Area* next = revealedArea(game, view_); next != waitingArea_) {
        waitingArea_ = next;
        areaSince_ = view_.time;
    }
    // Hands holding supplies that no open store takes.
    if (view_.carried > 0 && !supplyTarget(view_.carriedType)) {
        if (strandedSince_ < 0) strandedSince_ = view_.time;
    } else {
        strandedSince_ = -1.0;
    }
    if (job_.task == Task::Idle) report_.idleSeconds += game.world().config().headlessFrameTime;
    noteWalls(game);
}

void SalonBot::watch() {
    // Progress is what the salon is for: money moving, customers served, purchases, tutorial steps.
    const bool progress = view_.money != lastMoney_ || report_.served != lastServed_ ||
                          report_.purchases.size() != lastPurchases_ || report_.steps.size() != lastSteps_ ||
                          report_.boxesSold != lastBoxesSold_;
    lastMoney_ = view_.money;
    lastBoxesSold_ = report_.boxesSold;
    lastCarried_ = view_.carried;
    lastServed_ = report_.served;
    lastPurchases_ = report_.purchases.size();
    lastSteps_ = report_.steps.size();
    if (progress) {
        progressAt_ = view_.time;
        return;
    }
    if (view_.time - progressAt_ < policy_.watchdog) return;
    char why[256];
    std::snprintf(
        why, sizeof why,
        "%.2f s: no progress for %.0f s while on %s; carrying %d, trash %d, %d unpaid customers, %zu chairs",
        view_.time, policy_.watchdog, describe(job_).c_str(), view_.carried, view_.trash,
        unpaidCustomers(view_), view_.chairs.size());
    report_.watchdog.emplace_back(why);
    if (trace_) std::fprintf(stderr, "watchdog %s\n", why);
    progressAt_ = view_.time;
    glm::vec3 target;
    if (targetOf(job_, target)) block(target, policy_.blockFor, "the watchdog gave up on it");
    arrivedAt_ = -1.0;
    startedAt_ = -1e9; // times the job out
}

void SalonBot::trace(const char* what, glm::vec3 target) const {
    std::fprintf(stderr, "%8.2f %s pos %.2f %.2f target %.2f %.2f carrying %d trash %d\n", view_.time, what,
                 view_.player.x, view_.player.z, target.x, target.z, view_.carried, view_.trash);
}

void SalonBot::beforeFrame(GameSession& game, engine::ScriptedJoystick& stick) {
    if (!readView(game, view_)) {
        stick.set(0.0f, 0.0f);
        return;
    }
    observe(game);
    notePowerUps();
    if (resting(game.world().config().headlessFrameTime)) {
        stick.set(0.0f, 0.0f);
        return;
    }
    pressVideo();
    tapRows(game);
    switchSalon(game);
    const bool done = jobDone(game);
    watch();
    if (done) choose(game);
    glm::vec3 target;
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
