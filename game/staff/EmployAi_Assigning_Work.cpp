/*
 * Drives one salon employee from job to job. The employee asks the work desk for a task, and the
 * IsGoing_ methods take one on: they set the task flag, claim the chair and start the walk through
 * Move_To_Destination. While the employee stands still, update counts time and asks again when
 * idle, or gives up a service that can no longer happen. The flags isMoving, isserving, isFilling
 * and isGarbageAvailable decide which of these applies, so every path has to keep them in step. A
 * slap runs beside this as a coroutine that changes speed and animation only.
 */
#include "game/staff/EmployAi_Assigning_Work.h"

#include <cstdio>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/weak_ref.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/routine/delayed_fn.h"
#include "game/core/Environment_Manager.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/core/SalonGame.h"
#include "game/customers/Chair_Positions.h"
#include "game/customers/Chair_System.h"
#include "game/staff/EmployManager.h"
#include "game/staff/Employ_Work_Manager.h"
#include "game/stations/Box_Collector_Ch.h"
#include "game/stations/Pizza_Machine.h"
#include "game/supplies/Chair_Storege_Collector.h"
#include "game/supplies/IKControl.h"
#include "game/supplies/PizzaCollector.h"
#include "game/supplies/Storage_Racks.h"
#include "game/supplies/TrashPickupTrigger.h"

namespace {
// Frames (by time scale) a free employee stands before asking again, and a
// serving one waits before checking that its service can still happen.
constexpr float kIdleAskFrames = 150.0f;
constexpr float kServingWatchdogFrames = 250.0f;
// A trash run ends at the trash box after this many chairs.
constexpr int kChairsPerTrashRun = 5;
// The slap burst: a flinch, a stop with a crying face, then a faster walk.
constexpr double kFlinchSeconds = 0.25;
constexpr double kCrySeconds = 0.5;
constexpr double kBurstSeconds = 4.0;
constexpr float kBurstExtraSpeed = 4.0f;

// Formatted on the stack: a slap in a steady frame allocates nothing.
void logAgentSpeed(float speed) {
    // The fixed text takes 15 characters and %g adds a short number, so 48 is ample; snprintf
    // would cut a longer line, not overrun the buffer.
    char line[48];
    std::snprintf(line, sizeof line, "Agent speed is %g", static_cast<double>(speed));
    engine::logError(line);
}
} // namespace

// employManager and pizzaCollector are not listed: awake looks up the collector, while
// employManager is only read in this file and has to be set from outside.
void EmployAi_Assigning_Work::visitFields(engine::FieldVisitor& v) {
    v.visit("Can_Give_Service", Can_Give_Service);
    v.visit("Can_Fill_Chairs", Can_Fill_Chairs);
    v.visit("Can_CollectGarbage", Can_CollectGarbage);
    v.visit("agent", agent);
    v.visit("animator", animator);
    v.visit("isMoving", isMoving);
    v.visit("isserving", isserving);
    v.visit("isFilling", isFilling);
    v.visit("isGarbageAvailable", isGarbageAvailable);
    v.visit("Is_Going_to_Trash_Box", Is_Going_to_Trash_Box);
    v.visit("maximumChairGarbageCollection", maximumChairGarbageCollection);
    v.visit("Current_system", Current_system);
    v.visit("Current_racks", Current_racks);
    v.visit("standingTime", standingTime);
    v.visit("serving_timr_dummy", serving_timr_dummy);
    v.visit("employ_Upgrades_Particles", employ_Upgrades_Particles);
    v.visit("fastMovementTrail", fastMovementTrail);
    v.visit("cryEmojis", cryEmojis);
    v.visit("orignalSpeed", orignalSpeed);
    v.visit("IsSlapSpeeding", IsSlapSpeeding);
    v.visit("havePizzas", havePizzas);
    v.visit("haveBoxes", haveBoxes);
    v.visit("pizza_Machine", pizza_Machine);
    v.visit("collecting", collecting);
    v.visit("Disposing", Disposing);
    v.visit("pizzaSenttoCounter", pizzaSenttoCounter);
    v.visit("pizza_Collected_once", pizza_Collected_once);
    v.visit("TotalActivated_Garbage", TotalActivated_Garbage);
}

void EmployAi_Assigning_Work::awake() {
    if (!pizzaCollector) pizzaCollector = gameObject().getComponent<PizzaCollector>();
}

void EmployAi_Assigning_Work::onEnable() {
    // Hired, or the salon came back: look for work once the salon has settled.
    // The desk asked is the current salon's, so a salon left meanwhile drops
    // the call; the roster activates the employee again on the next entry.
    invoke([this] { delay_In_Check(); }, 2.0, engine::WhenInactive::Drop);
}

void EmployAi_Assigning_Work::update() {
    // A walk pauses both counters below without resetting them, so they go on from the same value
    // after it.
    if (isMoving) return;
    const float scale = world().time().timeScale;

    if (!isGarbageAvailable && !isserving && !isFilling) {
        // Counts updates weighted by the time scale, not seconds. At scale 1 the 151st idle update
        // passes 150 and asks; at scale 2 the 76th does, with 152. At scale 0 the count stands
        // still.
        standingTime += scale;
        if (standingTime > kIdleAskFrames) {
            if (!isMoving) Ask_For_Work();
            standingTime = 0.0f;
        }
    }

    // isMoving is tested again because Ask_For_Work above may have started a walk, even one to a
    // service, within this same update.
    if (!isMoving && isserving) {
        serving_timr_dummy += scale;
        if (serving_timr_dummy > kServingWatchdogFrames) {
            if (Current_system) {
                const bool noCustomer = !Current_system->isCustomer_Sitted;
                // A chair without a collector counts as having no supplies. Either reason alone is
                // enough to end the service.
                const bool noSupplies =
                    !Current_system->collector || Current_system->collector->TotalProductsAdded <= 0;
                if (noCustomer || noSupplies) {
                    // The chair's claims are released before the desk is asked, so that the desk
                    // does not still see this chair as taken.
                    dropService();
                    if (!isMoving) Ask_For_Work();
                }
            }
            // Also reset when the service is still possible, which gives it another full waiting
            // period before the next check.
            serving_timr_dummy = 0.0f;
        }
    }
}

// Passes on the three skills and this employee. The desk can call back into
// IsGoing_For_Garbage_Collect before it returns, which is why that method bounds its depth.
void EmployAi_Assigning_Work::Ask_For_Work() {
    if (Employ_Work_Manager* desk =
            Salon::get(*this, &Environment_Manager::employ_Work_Manager, "employ_Work_Manager"))
        desk->Give_Me_Work(Can_Give_Service, Can_Fill_Chairs, Can_CollectGarbage, this);
}

void EmployAi_Assigning_Work::delay_In_Check() {
    stopEmploy();
    Ask_For_Work();
}

// Clears the flag and the walk animation but leaves the agent alone, so its destination is not
// cancelled here.
void EmployAi_Assigning_Work::stopEmploy() {
    isMoving = false;
    if (animator) animator->setBool("Move", false);
}

void EmployAi_Assigning_Work::Dummy_Check_Work() {
    if (!isMoving) Ask_For_Work();
}

void EmployAi_Assigning_Work::Move_To_Destination(engine::Transform* destination, bool /*REWARD*/) {
    // The task flags follow even without an agent, so the desk's choice holds.
    isMoving = true;
    if (animator) animator->setBool("Move", true);
    if (refs_.missing(agent, *this, "agent", "the employee cannot walk")) return;
    if (!agent->enabled()) agent->setEnabled(true);
    agent->isStopped = false;
    if (refs_.missing(destination, *this, "destination", "the employee has nowhere to walk to")) return;
    agent->setDestination(destination->position());
}

// Accepts only a chair that is not automatic and has a collector. Both claims are set before the
// walk begins, so the chair counts as taken while the employee is still on the way.
void EmployAi_Assigning_Work::IsGoing_For_Services(Chair_System* system) {
    if (system && !system->IsAutomatic && system->collector) {
        Current_system = system;
        system->IsServing = true;
        system->IsAssigned_For_Serving = true;
        isserving = true;
        Move_To_Destination(system->Pos_of_service, false);
    } else {
        delay_In_Check();
    }
}

// Current_system stays set afterwards, so the pointer alone does not show that a service is going
// on; isserving does.
void EmployAi_Assigning_Work::dropService() {
    isserving = false;
    if (!Current_system) return;
    Current_system->IsAssigned_For_Serving = false;
    Current_system->IsServing = false;
}

// The first leg of a supply run, to the rack. The chair is stored now because setDropPoint needs
// it for the second leg. A null rack still sets the flags, and Move_To_Destination warns about the
// missing destination.
void EmployAi_Assigning_Work::IsGoing_For_Pickup_Items(Storage_Racks* racks, Chair_System* system) {
    isFilling = true;
    if (system) system->IsAssigned_For_Filling = true;
    Current_racks = racks;
    Current_system = system;
    Move_To_Destination(racks ? racks->pos_to_Pick : nullptr, false);
}

void EmployAi_Assigning_Work::setDropPoint() {
    if (refs_.missing(Current_system, *this, "Current_system",
                      "the employee has no chair to bring supplies to"))
        return;
    Move_To_Destination(Current_system->Pos_of_ItemDrop, false);
}

void EmployAi_Assigning_Work::IsGoing_For_Garbage_Collect(Chair_System* system, Chair_Positions* CHAIR) {
    if (!system) {
        Ask_For_Work();
        return;
    }
    // With four chairs counted, one more is accepted and makes five; the next call then goes to
    // the trash box and leaves the offered chair unclaimed. ResetData sets the count back to 0.
    if (maximumChairGarbageCollection >= kChairsPerTrashRun) {
        Go_To_Trash();
    } else if (system->trash_Trigger && system->trash_Trigger->isused) {
        isGarbageAvailable = true;
        if (CHAIR) CHAIR->isAssignedto_Employ_to_Clean = true;
        Current_system = system;
        ++maximumChairGarbageCollection;
        Move_To_Destination(system->Pos_of_Garbage_Collector, false);
    } else {
        // Trash already gone: asking again at once is safe only while the
        // queue holds positions with trash; bound the chain so a stale entry
        // cannot recurse without end.
        if (reaskDepth_ >= kMaxReaskDepth) return;
        // Raised only around the call, so nested calls see how deep the chain is, and it is back
        // at its old value once the chain unwinds.
        ++reaskDepth_;
        Ask_For_Work();
        --reaskDepth_;
    }
}

void EmployAi_Assigning_Work::Go_To_Trash() {
    Is_Going_to_Trash_Box = true;
    EmployManager* roster = employManager;
    if (refs_.missing(roster, *this, "employManager", "the employee cannot find the trash box")) return;
    Move_To_Destination(roster->TrashBox, false);
}

// Applies the saved speed. Without an agent or a store the current speed stays. A call during a
// slap burst would replace the raised speed.
void EmployAi_Assigning_Work::checkSpeed() {
    if (refs_.missing(agent, *this, "agent", "the employee's speed is not applied")) return;
    const Player_Prefs_Manager* stored =
        Salon::get(*this, &GameManager::Player_Prefs_Manager, "Player_Prefs_Manager");
    if (!stored) return;
    agent->speed = static_cast<float>(stored->Get_Employ_Speed());
}

void EmployAi_Assigning_Work::CheckCapacity() {
    if (refs_.missing(pizzaCollector, *this, "pizzaCollector", "the employee's capacity is not applied"))
        return;
    const Player_Prefs_Manager* stored =
        Salon::get(*this, &GameManager::Player_Prefs_Manager, "Player_Prefs_Manager");
    if (!stored) return;
    // The new limit has to be in place before the collector checks itself against it.
    pizzaCollector->Maximum_CapacityTo_Hold_Pizza = stored->Get_Employ_Capacity();
    pizzaCollector->CheckCapacity();
}

// Empties the hands and the trash run. It does not touch isserving, isFilling or the chair's
// claims; a service is released through dropService.
void EmployAi_Assigning_Work::ResetData() {
    isMoving = false;
    isGarbageAvailable = false;
    maximumChairGarbageCollection = 0;
    havePizzas = false;
    haveBoxes = false;
    pizza_Machine = nullptr;
    collecting = false;
    Disposing = false;
    pizzaSenttoCounter = false;
    pizza_Collected_once = false;
    TotalActivated_Garbage = 0;
    if (pizzaCollector) {
        pizzaCollector->Pizza_StackValue = 0.0f;
        pizzaCollector->Current_Holding_Pizza = 0;
        if (pizzaCollector->IkControl) pizzaCollector->IkControl->ikActive = false;
    }
    if (auto* boxes = gameObject().getComponent<Box_Collector_Ch>()) boxes->emptyStack();
}

// Timeline from the slap: flinch at 0, stop and crying face at 0.25 seconds, fast walk from 0.75,
// back to normal at 4.75. After each wait the weak reference is tested before any member is used.
engine::Routine EmployAi_Assigning_Work::SpeedUpEmployee() {
    // Started by the player's handler, so it may outlive this employee.
    const engine::WeakRef<EmployAi_Assigning_Work> self = this;

    IsSlapSpeeding = true;
    if (animator) {
        animator->setTrigger("GetHit");
        animator->setBool("Move", false);
    }
    co_await engine::wait(kFlinchSeconds);
    if (!self) co_return;

    if (agent) {
        orignalSpeed = agent->speed;
        agent->speed = 0.0f;
    } else {
        refs_.warn(*this, "agent", "the slap does not change the employee's speed");
    }
    engine::GameObject* face = nullptr;
    if (!cryEmojis.empty()) {
        const int pick = world().random().range(0, static_cast<int>(cryEmojis.size()));
        // Kept in a local across the waits, so that the face switched off at the end is the one
        // switched on here.
        face = cryEmojis[static_cast<size_t>(pick)];
        if (face) face->setActive(true);
    }
    co_await engine::wait(kCrySeconds);
    if (!self) co_return;

    const Player_Prefs_Manager* stored =
        Salon::get(*this, &GameManager::Player_Prefs_Manager, "Player_Prefs_Manager");
    // Leaves the stop by taking the stored speed, to which the burst is added below: a stored 3
    // gives 7. Without a store the speed is still 0 here and the burst runs at 4.
    if (agent && stored) agent->speed = static_cast<float>(stored->Get_Employ_Speed());
    if (fastMovementTrail) fastMovementTrail->setActive(true);
    if (animator) {
        // Scaled, not set, so that the halving at the end brings back exactly the speed from
        // before. The two factors must stay each other's inverse.
        animator->speed *= 2.0f;
        animator->setBool("Move", true);
    }
    if (agent) {
        agent->speed += kBurstExtraSpeed;
        logAgentSpeed(agent->speed);
    }
    co_await engine::wait(kBurstSeconds);
    if (!self) co_return;

    if (face) face->setActive(false);
    // The stored speed, not the one before the slap: an upgrade meanwhile counts.
    stored = Salon::get(*this, &GameManager::Player_Prefs_Manager, "Player_Prefs_Manager");
    // Setting the stored speed also drops the extra burst speed, so nothing has to be subtracted.
    if (agent && stored) agent->speed = static_cast<float>(stored->Get_Employ_Speed());
    if (animator) animator->speed *= 0.5f;
    if (fastMovementTrail) fastMovementTrail->setActive(false);
    IsSlapSpeeding = false;
    if (agent) logAgentSpeed(agent->speed);
}
