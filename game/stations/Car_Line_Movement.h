#pragma once
// A drive-thru car's drive along the lane: from line position to line
// position, each claimed by its tag ("ReadyLine" free, "BusyLine" taken), so
// two cars never hold one place; it stays at the window while its order is
// open and leaves the game at the lane's end.
#include <vector>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_scheduler.h"
#include "game/core/ReferenceCheck.h"
#include "game/customers/LineCallbacks.h"

namespace engine {
class Animator;
class GameObject;
} // namespace engine
class LineManager;
class Car_Ai;

class Car_Line_Movement : public engine::Component {
public:
    // Set by the line manager.
    std::vector<engine::GameObject*> LinePath;
    // The position the car is at or heading to.
    int index = 0;
    // Units per second.
    float speed = 1.0f;
    // Restored when the car drives on from the window.
    float currentSpeed = 1.0f;
    bool StopMovement = false;
    ::LineManager* lineManager = nullptr;
    Car_Ai* car_Ai = nullptr;
    // Optional; bool "Move".
    engine::Animator* animator = nullptr;
    // Set by the line manager; the drive does not use it.
    std::vector<engine::GameObject*> path;
    engine::RoutineHandle MoveCor;

    void visitFields(engine::FieldVisitor& v) override;
    void start() override;
    // Leaving the salon stops the drive where it is; coming back drives on
    // from there, so the lane never stays stuck behind a car that froze.
    void onEnable() override;
    void onDisable() override;

    // PathList and Active_Action are not used.
    void Move(int startingIndex, const std::vector<engine::GameObject*>& PathList, LineEndAction EndAction,
              engine::GameObject* ob1, engine::GameObject* ob2, LineAction MidPosition_Action,
              LineAction Active_Action);
    // At the lane's last position: leave.
    void MakeCustomerReadyToSit();
    void ResetData();
    void StopMoveCor();
    void SetIndex(int value);

private:
    engine::Routine laneDrive(int startingIndex, LineEndAction EndAction, engine::GameObject* ob1,
                              engine::GameObject* ob2, LineAction MidPosition_Action, bool resume = false);
    engine::Routine leaving();
    // The car's order, looked up on first need: the spawner sends a car in
    // the frame it activates it, before its start has run.
    Car_Ai* ai();
    void setMove(bool value);

    // The drive under way, kept to resume it after the salon is left and entered again.
    struct Drive {
        LineEndAction EndAction{};
        engine::GameObject* ob1 = nullptr;
        engine::GameObject* ob2 = nullptr;
        LineAction MidPosition_Action{};
    };
    Drive drive_;
    engine::GameObject* claimed_ = nullptr; // the place this car took and is driving to
    bool driveStopped_ = false;             // stopped by a deactivation mid-drive
    bool leaving_ = false;
    bool leaveStopped_ = false;
    ReferenceCheck refs_;
};
