#pragma once
// One employee's task loop: when free it asks the work desk for a task and
// walks there; the zones at the spot do the work and hand it back.
#include <vector>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "game/core/ReferenceCheck.h"

namespace engine {
class Animator;
class GameObject;
class NavAgent;
class Transform;
} // namespace engine
class PizzaCollector;
class EmployManager;
class Chair_System;
class Chair_Positions;
class Storage_Racks;
class Pizza_Machine;
class Player_Prefs_Manager;

class EmployAi_Assigning_Work : public engine::Component {
public:
    // Roles: which queues it may take from.
    bool Can_Give_Service = false;
    bool Can_Fill_Chairs = false;
    bool Can_CollectGarbage = false;
    engine::NavAgent* agent = nullptr;
    // Bool "Move", trigger "GetHit".
    engine::Animator* animator = nullptr;
    // Found on this object when the component is created.
    PizzaCollector* pizzaCollector = nullptr;
    // Set by the roster.
    EmployManager* employManager = nullptr;
    bool isMoving = false;
    bool isserving = false;
    bool isFilling = false;
    // On a trash run: sent to a chair's trash, or carrying trash.
    bool isGarbageAvailable = false;
    bool Is_Going_to_Trash_Box = false;
    // Chairs visited on the current trash run.
    int maximumChairGarbageCollection = 0;
    Chair_System* Current_system = nullptr;
    Storage_Racks* Current_racks = nullptr;
    // Both counters count frames (by time scale), not seconds.
    float standingTime = 0.0f;
    float serving_timr_dummy = 0.0f;
    engine::GameObject* employ_Upgrades_Particles = nullptr;
    engine::GameObject* fastMovementTrail = nullptr;
    std::vector<engine::GameObject*> cryEmojis;
    float orignalSpeed = 0.0f;
    bool IsSlapSpeeding = false;

    // Only cleared by ResetData.
    bool havePizzas = false;
    bool haveBoxes = false;
    Pizza_Machine* pizza_Machine = nullptr;
    bool collecting = false;
    bool Disposing = false;
    bool pizzaSenttoCounter = false;
    bool pizza_Collected_once = false;
    int TotalActivated_Garbage = 0;

    void visitFields(engine::FieldVisitor& v) override;
    void awake() override;
    // Asks for work 2 s after every activation.
    void onEnable() override;
    // The idle counter and the serving watchdog.
    void update() override;

    void Ask_For_Work();
    // Stops, then asks at once.
    void delay_In_Check();
    // Does not stop the agent.
    void stopEmploy();
    void Dummy_Check_Work();
    // REWARD is ignored.
    void Move_To_Destination(engine::Transform* destination, bool REWARD);
    void IsGoing_For_Services(Chair_System* system);
    // Gives up the service it was sent to and hands the chair's reservation
    // back, so whoever comes once the customer sits (or the store is filled)
    // can serve it; a reservation kept by nobody locks the chair for good.
    void dropService();
    void IsGoing_For_Pickup_Items(Storage_Racks* racks, Chair_System* system);
    void setDropPoint();
    void IsGoing_For_Garbage_Collect(Chair_System* system, Chair_Positions* CHAIR);
    void Go_To_Trash();
    void checkSpeed();
    void CheckCapacity();
    void ResetData();
    // The slap burst.
    engine::Routine SpeedUpEmployee();

private:
    // A chain of immediate re-asks (a queued seat whose trash is gone) stops here.
    static constexpr int kMaxReaskDepth = 8;
    int reaskDepth_ = 0;
    ReferenceCheck refs_;
};
