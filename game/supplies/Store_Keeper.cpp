#include "game/supplies/Store_Keeper.h"

#include "engine/animation/animator.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_agent.h"
#include "game/core/SalonGame.h"

namespace {

// A short burst of speed each time the keeper becomes active.
constexpr float kBoostSpeed = 2.0f;
constexpr double kBoostSeconds = 10.0;
// A route point counts as reached this close; the walk home also ends there.
constexpr float kPointReached = 1.0f;
// Closer than this to home at a check, the walk just ends (see walk()).
constexpr float kHomeGiveUp = 0.5f;

} // namespace

void Store_Keeper::visitFields(engine::FieldVisitor& v) {
    v.visit("path", path);
    v.visit("startingPoint", startingPoint);
    v.visit("CurrentPathIndex", CurrentPathIndex);
    v.visitRequired("agent", agent);
    v.visitRequired("animator", animator);
}

void Store_Keeper::onEnable() {
    if (Static_Events* events = Salon::events(*this)) events->Stock_Used.add(this, &Store_Keeper::Fill_Store);
    startRoutine(speedBoost());
    Fill_It();
}

void Store_Keeper::onDisable() {
    if (Static_Events* events = Salon::events(*this))
        events->Stock_Used.remove(this, &Store_Keeper::Fill_Store);
    // Deactivation stops the boost routine before it takes the boost back;
    // without this every activation would leave the keeper faster for good.
    if (boosted_) {
        if (agent) agent->speed -= kBoostSpeed;
        boosted_ = false;
    }
}

engine::Routine Store_Keeper::speedBoost() {
    if (!agent) co_return;
    agent->speed += kBoostSpeed;
    boosted_ = true;
    co_await engine::wait(kBoostSeconds);
    if (boosted_ && agent) agent->speed -= kBoostSpeed;
    boosted_ = false;
}

void Store_Keeper::Fill_It() {
    // An inactive keeper sets out by itself when it becomes active.
    if (!gameObject().activeInHierarchy()) return;
    if (!agent) return;
    agent->isStopped = true;
    Fill_Store();
}

void Store_Keeper::Fill_Store() {
    if (!gameObject().activeInHierarchy()) return;
    if (!agent) return;
    if (path.size() < 2) {
        refs_.warn(*this, "Store_Keeper.path", "it needs at least two points; the keeper stays where it is");
        return;
    }
    CurrentPathIndex = 0;
    if (agent->isStopped) {
        // Setting out from rest.
        if (Static_Events* events = Salon::events(*this)) events->KeeperIscoming.raise();
        agent->isStopped = false;
        headFor(path[0], "Store_Keeper.path");
        setWalking(true);
        stopRoutine(x);
    } else {
        // Already on the way: turn back to the second point and walk the route on from there.
        stopRoutine(x);
        headFor(path[1], "Store_Keeper.path");
        CurrentPathIndex = 1;
    }
    x = startRoutine(walk());
}

engine::Routine Store_Keeper::walk() {
    // Outbound. The last point is the destination for one frame only: the
    // route really turns at its last but one point.
    while (CurrentPathIndex < static_cast<int>(path.size())) {
        if (agent->remainingDistance() <= kPointReached) {
            headFor(path[static_cast<size_t>(CurrentPathIndex)], "Store_Keeper.path");
            ++CurrentPathIndex;
        }
        co_await engine::nextFrame();
    }
    // Home.
    headFor(startingPoint, "Store_Keeper.startingPoint");
    while (agent->remainingDistance() > kHomeGiveUp) {
        if (agent->remainingDistance() <= kPointReached) {
            CurrentPathIndex = 0;
            agent->isStopped = true;
            setWalking(false);
            if (Static_Events* events = Salon::events(*this)) events->KeeperIsGoing.raise();
            co_return;
        }
        co_await engine::nextFrame();
    }
}

void Store_Keeper::headFor(engine::Transform* point, std::string_view field) {
    if (refs_.missing(point, *this, field, "the keeper skips a point it has no transform for")) return;
    agent->setDestination(point->position());
}

void Store_Keeper::setWalking(bool walking) {
    if (animator) animator->setBool("Walk", walking);
}
