// The task table: for each task, where the player walks and when the task is over.
#include <string>

#include "app/bot/bot_stations.h"
#include "app/bot/salon_bot.h"
#include "engine/core/floor_math.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/customers/Chair_System.h"
#include "game/economy/Currency_Info.h"
#include "game/powerups/PowerUp.h"
#include "game/supplies/Storage_Racks.h"
#include "game/unlocking/Lock_Area.h"
#include "game/upgrades/Machines_Counter_Upgrade_System.h"
#include "game/upgrades/Player_Upgrade_Counter.h"

namespace {

// A fetch's type must lie in 0 to 2 before it indexes straightFailed_. steer() tests the same
// range against its own copy of this constant, so the two have to change together.
constexpr int kSupplyTypes = 3;

// Null and inactive objects both give false and leave out as it was, so a job whose area, pad,
// pile, counter or power-up is switched off has no target any more.
bool activeAt(const engine::Component* c, glm::vec3& out) {
    if (!c || !c->gameObject().activeInHierarchy()) return false;
    out = c->transform().position();
    return true;
}

} // namespace

// targetOf() and jobDone() index this table with the task's number, so the rows must stand in the
// order of the Task enum; the static_assert in targetOf() compares only their count. The first
// function of a row returns false when there is nowhere to go. The second gets the seconds since
// the job began and the seconds since arrival, which are -1 on the way, so a test such as there >=
// 1.0 also means that the player has arrived.
const SalonBot::TaskDef SalonBot::kTasks[] = {
    {Task::Idle, "idle",
     [](const SalonBot& b, const Job&, glm::vec3& out) {
         // By the counter, where the next customer comes; where it stands without one.
         if (!sellSpot(b.view_, out)) out = b.view_.player;
         return true;
     },
     [](SalonBot&, GameSession&, double since, double) { return since >= 1.0; }},
    {Task::Tutorial, "tutorial",
     [](const SalonBot& b, const Job&, glm::vec3& out) {
         // A step whose arrow is missing or hidden gives null, and the job then has no target.
         engine::Transform* t = tutorialTarget(b.view_);
         if (t) out = t->position();
         return t != nullptr;
     },
     [](SalonBot& b, GameSession&, double since, double) {
         // Back to the arrow now and then, to see whether the wallet is short.
         return b.view_.tutorialDone || b.view_.tutorialStep != b.lastStepAtJob_ || since > 6.0;
     }},
    {Task::Briefcase, "briefcase",
     [](const SalonBot& b, const Job&, glm::vec3& out) { return briefcase(b.view_, out); },
     [](SalonBot&, GameSession&, double, double there) { return there >= 1.5; }},
    {Task::Buy, "buy",
     [](const SalonBot&, const Job& job, glm::vec3& out) { return activeAt(job.area, out); },
     [](SalonBot& b, GameSession& game, double, double there) {
         const Lock_Area* area = b.job_.area;
         if (!area || areaBought(game, *b.job_.area)) return true;
         // A wallet below one payment step cannot pay on. With 100 left the step is 5, so a wallet
         // of 4 ends the job after half a second on the spot, while 5 keeps it going.
         return there >= 0.5 && b.view_.money < areaStep(*area);
     }},
    {Task::Pad, "pad", [](const SalonBot&, const Job& job, glm::vec3& out) { return activeAt(job.pad, out); },
     [](SalonBot& b, GameSession&, double, double there) {
         const Machines_Counter_Upgrade_System* pad = b.job_.pad;
         // A level other than the one at the start means the pad was paid off; a negative
         // remainder means it has no further level to sell.
         if (!pad || padLevel(*pad) != b.startLevel_ || padRemaining(*pad) < 0) return true;
         // With 50 left the step is 10, so a wallet of 9 gives up after half a second. A remainder
         // of 0 is no lack of money, so the job then waits for the level to change.
         return there >= 0.5 && b.view_.money < padStep(*pad) && padRemaining(*pad) > 0;
     }},
    {Task::Sell, "sell", [](const SalonBot& b, const Job&, glm::vec3& out) { return sellSpot(b.view_, out); },
     [](SalonBot& b, GameSession&, double, double there) {
         if (cashierHired(b.view_)) return true;
         // A waiting customer or a running sale restarts the clock, so the job outlives short
         // gaps: with the last one seen at 40.0 it ends just after 41.0, provided the player has
         // reached the counter.
         if (waitingAtCounter(b.view_) > 0 || saleRunning(b.view_)) b.busyAt_ = b.view_.time;
         return there >= 0 && b.view_.time - b.busyAt_ > 1.0;
     }},
    {Task::Cash, "cash",
     [](const SalonBot&, const Job& job, glm::vec3& out) { return activeAt(job.pile, out); },
     [](SalonBot& b, GameSession&, double, double there) {
         // A pile that was switched off counts as 0 as well, which ends the job even on the way.
         return pileAmount(b.job_.pile) == 0 || there >= 1.0;
     }},
    {Task::Fetch, "fetch",
     [](const SalonBot& b, const Job& job, glm::vec3& out) {
         Storage_Racks* rack = rackOf(b.view_, job.type);
         if (!rack || !pickSpot(*rack, out)) return false;
         // Come at the spot straight out from the rack, so the way there crosses no other rack's zone
         // (empty hands take whatever rack they pass).
         if (!b.approached_) out += b.approachOffset(out - rack->transform().position());
         return true;
     },
     [](SalonBot& b, GameSession&, double, double there) {
         const BotView& v = b.view_;
         const int type = b.job_.type;
         if (v.carried != b.lastCarried_) b.changedAt_ = v.time;
         // Hands holding another type cannot take this one's errand further, so the job ends. The
         // flag makes steer() skip its straight-way test on later fetches of this type and keep
         // the approach point.
         if (v.carried > 0 && v.carriedType != type && type >= 0 && type < kSupplyTypes) {
             b.straightFailed_[static_cast<size_t>(type)] = true; // passed another rack on the way
             return true;
         }
         // Tested before arrival, since a load that is already large enough makes the rest of the
         // walk pointless.
         if (b.handsFullEnough()) return true;
         if (there < 0) return false;
         // The stack grew during this job and has not changed for 0.8 s, so the rack is no longer
         // handing anything over.
         if (v.carried > b.startCarried_ && v.time - b.changedAt_ > 0.8) return true;
         Storage_Racks* rack = rackOf(v, type);
         // An empty rack is left after 3 s if the hands hold something from before; empty hands
         // wait up to 8 s for it to fill.
         return there > 8.0 || !rack || (rackCount(*rack) == 0 && there > 3.0 && v.carried > 0);
     }},
    {Task::Supply, "supply",
     [](const SalonBot& b, const Job& job, glm::vec3& out) {
         if (!job.chair || !job.chair->Pos_of_ItemDrop) return false;
         out = job.chair->Pos_of_ItemDrop->position();
         // Come at the store from its outer side: a way past a neighbour's store of the same kind
         // would leave the stack there.
         if (!b.approached_) out += b.approachOffset(out - job.chair->transform().position());
         return true;
     },
     [](SalonBot& b, GameSession&, double, double there) {
         if (b.view_.carried == 0) return true;
         // Part of the load went into the store and another chair now needs this type more, so the
         // job ends early and the rest can go there.
         if (b.view_.carried < b.startCarried_ && b.supplyTarget(b.view_.carriedType) != b.job_.chair)
             return true;
         return there >= 3.0;
     }},
    {Task::Serve, "serve",
     [](const SalonBot&, const Job& job, glm::vec3& out) {
         if (!job.chair || !job.chair->Pos_of_service) return false;
         out = job.chair->Pos_of_service->position();
         return true;
     },
     [](SalonBot& b, GameSession&, double, double there) {
         Chair_System* chair = b.job_.chair;
         if (!chair || !chair->isCustomer_Sitted) return true;
         // IsServing is false both before and after the service. Remembering that it was once true
         // tells the two apart, so the next line ends the job only after a service and the last
         // one only when none began within 2 s.
         if (chair->IsServing) b.sawServing_ = true;
         if (b.sawServing_ && !chair->IsServing) return true;
         return there >= 2.0 && !b.sawServing_;
     }},
    {Task::Trash, "trash",
     [](const SalonBot&, const Job& job, glm::vec3& out) {
         if (!job.chair || !job.chair->Pos_of_Garbage_Collector) return false;
         out = job.chair->Pos_of_Garbage_Collector->position();
         return true;
     },
     [](SalonBot& b, GameSession&, double, double there) {
         // More trash in the hands than at the start shows that the pickup worked.
         return !b.job_.chair || b.view_.trash > b.startTrash_ || !hasTrash(*b.job_.chair) || there >= 3.0;
     }},
    {Task::Dump, "dump", [](const SalonBot& b, const Job&, glm::vec3& out) { return trashBox(b.view_, out); },
     [](SalonBot& b, GameSession&, double, double there) { return b.view_.trash == 0 || there >= 3.0; }},
    {Task::Upgrade, "upgrade",
     [](const SalonBot&, const Job& job, glm::vec3& out) { return activeAt(job.counter, out); },
     [](SalonBot& b, GameSession& game, double, double there) {
         Player_Upgrade_Counter* counter = b.job_.counter;
         if (!counter || !counter->gameObject().activeInHierarchy()) return true;
         // tapRows() blocks a counter whose tap bought nothing, and this ends the visit at once
         // instead of waiting there.
         if (b.blocked(counter->transform().position())) return true;
         if (panelShown(*counter)) {
             if (there < 0.3) return false; // on the zone, the panel's rows are read and tapped
             // The job stays as long as a row of this panel is worth buying. tapRows() updates the
             // remembered prices that wanted() reads, so the last purchase lets the loop run
             // through.
             for (size_t i = 0; i < b.view_.scene.upgradeRows.size(); ++i)
                 if (rowOnPanel(*b.view_.scene.upgradeRows[i], *counter) && b.wanted(game, i)) return false;
             return true;
         }
         if (there >= 2.0) {
             b.block(counter->transform().position(), b.policy_.blockFor, "its panel did not open");
             return true;
         }
         return false;
     }},
    {Task::Discard, "discard",
     [](const SalonBot& b, const Job&, glm::vec3& out) { return trashBox(b.view_, out); },
     [](SalonBot& b, GameSession&, double, double there) {
         // The whole starting load is counted, and only when the hands end up empty.
         if (b.view_.carried == 0) {
             b.report_.discarded += b.startCarried_;
             return true;
         }
         if (there < 3.0) return false;
         // The box kept nothing: try elsewhere for a while rather than stand at it.
         glm::vec3 box;
         if (trashBox(b.view_, box)) b.block(box, b.policy_.blockFor, "the box took none of the supplies");
         return true;
     }},
    {Task::Detour, "detour",
     [](const SalonBot&, const Job& job, glm::vec3& out) {
         out = job.point;
         return true;
     },
     [](SalonBot&, GameSession&, double, double there) { return there >= 0.5; }},
    {Task::Boxes, "boxes",
     [](const SalonBot& b, const Job&, glm::vec3& out) { return boxPickSpot(b.view_, out); },
     [](SalonBot& b, GameSession&, double, double there) {
         const BotView& v = b.view_;
         // Without a box carrier both the load and the capacity read 0, so the job is over at
         // once.
         if (v.boxes >= v.boxCapacity || boxesOnPackingTable(v) == 0) return true;
         return there >= 1.0;
     }},
    {Task::Window, "window",
     [](const SalonBot& b, const Job&, glm::vec3& out) { return windowStandSpot(b.view_, out); },
     [](SalonBot& b, GameSession&, double, double there) {
         const BotView& v = b.view_;
         // Boxes still in the hands keep the job open with no limit of its own; only the job
         // timeout in jobDone() ends it then.
         if (there < 0 || v.boxes > 0) return false;
         // Stays to sell while a car waits for the boxes on the table, unless the attendant sells.
         if (attendantHired(v) || boxesOnWindowTable(v) == 0) return true;
         if (carAtWindow(v)) b.windowBusyAt_ = v.time;
         // Waits 1.5 s after the last car was seen, so that a short gap between cars does not send
         // the player away.
         return v.time - b.windowBusyAt_ > 1.5;
     }},
    {Task::PowerUp, "power-up",
     [](const SalonBot&, const Job& job, glm::vec3& out) { return activeAt(job.powerUp, out); },
     [](SalonBot& b, GameSession&, double, double there) {
         if (!b.job_.powerUp) return true;
         // Once the video button was pressed its answer decides, not the 2 s limit below.
         if (b.videoPressed_) return b.videoAnswered();
         return there >= 2.0;
     }},
};

bool SalonBot::targetOf(const Job& job, glm::vec3& out) const {
    static_assert(std::size(kTasks) == static_cast<size_t>(Task::Count), "one entry for every task");
    const auto t = static_cast<size_t>(job.task);
    return t < std::size(kTasks) && kTasks[t].target(*this, job, out);
}

// The timeout comes before the row's own test and so limits every task. steer() relies on this to
// give up a job: it sets startedAt_ to -1e9, which makes since huge here.
bool SalonBot::jobDone(GameSession& game) {
    const double since = view_.time - startedAt_;
    const double there = arrivedAt_ >= 0 ? view_.time - arrivedAt_ : -1.0;
    if (since > policy_.jobTimeout) {
        glm::vec3 target;
        if (targetOf(job_, target)) block(target, policy_.blockFor, "it took too long");
        return true;
    }
    const auto t = static_cast<size_t>(job_.task);
    // A task number beyond the table counts as done, so it cannot hold the player.
    return t >= std::size(kTasks) || kTasks[t].done(*this, game, since, there);
}

std::string SalonBot::describe(const Job& job) const {
    const auto t = static_cast<size_t>(job.task);
    std::string s = t < std::size(kTasks) ? kTasks[t].name : "?";
    if (job.chair) s += " " + job.chair->gameObject().name();
    if (job.area)
        s += " " + job.area->gameObject().name() + " (" + std::to_string(job.area->priceCount) + " left)";
    if (job.pad)
        s += " " + job.pad->gameObject().path() + " (" + std::to_string(padRemaining(*job.pad)) + " left)";
    if (job.counter) s += " " + job.counter->gameObject().path();
    if (job.pile)
        s += " " + job.pile->gameObject().path() + " (" + std::to_string(pileAmount(job.pile)) + ")";
    // The type is a plain number with no null to mark it unused, so the task decides whether it is
    // printed.
    if (job.task == Task::Fetch) s += " type " + std::to_string(job.type);
    if (job.powerUp) s += " " + job.powerUp->gameObject().path();
    char money[48];
    // snprintf cuts the text to the buffer, and %.0f rounds: a wallet of 12.6 reads as 13.
    std::snprintf(money, sizeof money, ", wallet %.0f", view_.money);
    return s + money;
}
