/*
 * Drives a car through the places of LinePath and takes it out of the game past the last one.
 * Move() starts the laneDrive() routine, which waits until a place is tagged ReadyLine, tags it
 * BusyLine, drives there and frees it again before heading for the next. At the last place
 * canGoNow on the car's Car_Ai starts leaving(), which takes the car off the line manager's list
 * and deactivates it. The members index, drive_ and claimed_ outlive the routines, so onEnable()
 * can pick up what onDisable() interrupted.
 */
#include "game/stations/Car_Line_Movement.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/animation/animator.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/save/save_store.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/core/Tags.h"
#include "game/customers/LineManager.h"
#include "game/presentation/My_Vibration.h"
#include "game/stations/Car_Ai.h"

namespace {

// What "waiting" reads as while the place ahead is taken.
constexpr float kWaitingDistance = 1000.0f;

// Returns the target itself when it lies within maxStep, so the distance can reach exactly 0,
// which ends the inner loop of laneDrive(). From (0,0,0) to (3,0,4) the length is 5, so a step of
// 1 gives (0.6, 0, 0.8).
glm::vec3 moveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    if (length <= maxStep || length <= 0.0f) return to;
    return from + d / length * maxStep;
}

// The boxes a car bought go with it: hidden, or the next trip of this car
// would show them again.
void dropBoxes(Car_Ai& car) {
    for (engine::GameObject* box : car.Box_List)
        if (box) box->setActive(false);
    car.Box_List.clear();
}

} // namespace

void Car_Line_Movement::visitFields(engine::FieldVisitor& v) {
    v.visit("LinePath", LinePath);
    v.visit("index", index);
    v.visit("speed", speed);
    v.visit("currentSpeed", currentSpeed);
    v.visit("StopMovement", StopMovement);
    v.visit("lineManager", lineManager);
    v.visit("animator", animator);
    v.visit("path", path);
}

void Car_Line_Movement::start() {
    ai();
}

void Car_Line_Movement::onDisable() {
    // Only the salon going away (the car itself still on) is resumed; a car
    // put away by its spawner or its own leaving starts anew when sent again.
    const bool salonLeft = gameObject().activeSelf();
    driveStopped_ = salonLeft && MoveCor.valid() && world().routines().isRunning(MoveCor);
    leaveStopped_ = salonLeft && leaving_;
    leaving_ = false;
}

void Car_Line_Movement::onEnable() {
    if (leaveStopped_) {
        leaveStopped_ = false;
        index -= 1; // leaving() counts past the last place again
        startRoutine(leaving());
        return;
    }
    if (!driveStopped_) return;
    driveStopped_ = false;
    // The stored arguments of the last Move() are passed again; index and claimed_ still hold the
    // place the car was heading to, and true keeps it from jumping straight onto that place.
    MoveCor = startRoutine(
        laneDrive(index, drive_.EndAction, drive_.ob1, drive_.ob2, drive_.MidPosition_Action, true));
}

Car_Ai* Car_Line_Movement::ai() {
    if (!car_Ai) car_Ai = gameObject().getComponent<Car_Ai>();
    return car_Ai;
}

void Car_Line_Movement::setMove(bool value) {
    if (animator) animator->setBool("Move", value);
}

void Car_Line_Movement::Move(int startingIndex, const std::vector<engine::GameObject*>& PathList,
                             LineEndAction EndAction, engine::GameObject* ob1, engine::GameObject* ob2,
                             LineAction MidPosition_Action, LineAction Active_Action) {
    (void)PathList;
    (void)Active_Action;
    // The old drive has to end first, or two routines would move the same car and both change
    // index. Clearing claimed_ keeps the new drive from treating a BusyLine place as its own.
    StopMoveCor();
    drive_ = {EndAction, ob1, ob2, MidPosition_Action};
    claimed_ = nullptr;
    MoveCor = startRoutine(laneDrive(startingIndex, EndAction, ob1, ob2, MidPosition_Action));
}

void Car_Line_Movement::StopMoveCor() {
    if (MoveCor.valid()) stopRoutine(MoveCor);
    MoveCor = {};
}

void Car_Line_Movement::SetIndex(int value) {
    index = value;
}

engine::Routine Car_Line_Movement::laneDrive(int startingIndex, LineEndAction EndAction,
                                             engine::GameObject* ob1, engine::GameObject* ob2,
                                             LineAction MidPosition_Action, bool resume) {
    index = startingIndex;
    if (index < 0 || index >= static_cast<int>(LinePath.size()) || !LinePath[static_cast<size_t>(index)]) {
        refs_.warn(*this, "Car_Line_Movement.LinePath (the position to start at)",
                   "the car stays where it is");
        co_return;
    }
    // A resumed drive goes on from where the car stands.
    if (!resume) transform().setPosition(LinePath[static_cast<size_t>(index)]->transform().position());

    for (;;) {
        const int last = static_cast<int>(LinePath.size()) - 1;
        // The drive itself does not raise index past the last place; this branch catches an index
        // raised elsewhere, as leaving() or SetIndex() can do.
        if (index > last) {
            if (EndAction) EndAction(ob1, ob2);
            co_return;
        }
        engine::GameObject* target = LinePath[static_cast<size_t>(index)];
        if (!target) {
            refs_.warn(*this, "Car_Line_Movement.LinePath (a line position)", "the car stops there");
            co_return;
        }
        float d = glm::distance(transform().position(), target->transform().position());
        // A resumed drive still holds the place it had taken.
        bool claimed = target == claimed_;

        while (d > 0.0f) {
            // Once claimed, the place reads BusyLine for this car too, so the local flag is what
            // lets it keep moving on later frames. StopMovement holds the car without giving up
            // the claim.
            if ((target->compareTag(Tags::ReadyLine) || claimed) && !StopMovement) {
                claimed = true;
                claimed_ = target;
                target->setTag(Tags::BusyLine);
                const glm::vec3 point = target->transform().position();
                glm::vec3 from = transform().position();
                // The car takes the height of the place at once, so only the level distance is
                // driven.
                from.y = point.y;
                transform().setPosition(moveTowards(from, point, speed * world().time().deltaTime));
                // Measured before this frame's step, so the loop ends one frame after the car has
                // landed on the point.
                d = glm::distance(from, point);
                setMove(true);
                if (d > 1e-4f) transform().lookAt(point);
            } else {
                // Any value above 0 would do: it keeps the loop going, so the tag is looked at
                // again next frame.
                d = kWaitingDistance;
            }
            co_await engine::nextFrame();
        }

        if (index < last) {
            engine::GameObject* next = LinePath[static_cast<size_t>(index + 1)];
            if (next && next->compareTag(Tags::ReadyLine)) {
                // An open order at the window keeps the car here although the next place is ready;
                // speed stays 0 and the test repeats each frame until Stop is cleared.
                if (ai() && car_Ai->Stop) {
                    speed = 0.0f;
                } else {
                    speed = currentSpeed;
                    target->setTag(Tags::ReadyLine);
                    index += 1;
                }
                co_await engine::nextFrame();
            } else {
                if (MidPosition_Action) MidPosition_Action();
                setMove(false);
                co_await engine::wait(1.0);
                co_await engine::nextFrame();
            }
        } else if (lineManager && !lineManager->CustomerList.empty()) {
            setMove(false);
            if (ai() && car_Ai->canGoNow) {
                MakeCustomerReadyToSit();
                if (EndAction) EndAction(ob1, ob2);
                co_return;
            }
            co_await engine::wait(2.0);
            if (MidPosition_Action) MidPosition_Action();
            co_await engine::nextFrame();
            co_await engine::nextFrame();
        } else {
            if (MidPosition_Action) MidPosition_Action();
            co_await engine::nextFrame();
            co_await engine::nextFrame();
        }
    }
}

void Car_Line_Movement::MakeCustomerReadyToSit() {
    // With 4 places index must be 3. leaving() raises it to 4, so a repeated call during the
    // departure starts nothing.
    if (index == static_cast<int>(LinePath.size()) - 1) startRoutine(leaving());
}

engine::Routine Car_Line_Movement::leaving() {
    // index goes one past the end, so the place to free is index - 1: with 4 places, index is 4
    // and the place is LinePath[3].
    index += 1;
    leaving_ = true;
    co_await engine::wait(0.3);
    leaving_ = false;
    if (index - 1 >= 0 && index - 1 < static_cast<int>(LinePath.size()))
        if (engine::GameObject* lastPlace = LinePath[static_cast<size_t>(index - 1)])
            lastPlace->setTag(Tags::ReadyLine);
    if (lineManager) {
        auto& list = lineManager->CustomerList;
        auto it = std::find(list.begin(), list.end(), &gameObject());
        if (it != list.end()) list.erase(it);
    }
    int env = 0;
    if (Player_Prefs_Manager::CurrentEnvironmentId(*this, env) &&
        world().store().getInt(Player_Prefs_Manager::PerEnvironmentKey(env, Tags::TableUpgrade_1stTime), 0) ==
            0)
        My_Vibration::Vibrate_It(world(), My_Vibration::State::Fail);
    setMove(true);
    if (ai()) {
        car_Ai->canGoNow = false;
        car_Ai->Stop = false;
        dropBoxes(*car_Ai);
        car_Ai->IsActive = false;
    }
    index = 0;
    if (lineManager) lineManager->CurrentCustomers -= 1;
    gameObject().setActive(false);
}

// Unlike leaving(), this acts at once and leaves the lane tags and the line manager's list and
// count as they are.
void Car_Line_Movement::ResetData() {
    if (ai()) {
        car_Ai->canGoNow = false;
        car_Ai->Stop = false;
        dropBoxes(*car_Ai);
        car_Ai->IsActive = false;
        if (car_Ai->DeemandCanvcas) car_Ai->DeemandCanvcas->setActive(false);
    }
    index = 0;
    gameObject().setActive(false);
}
