// Walking to the task's spot through the stick: the navmesh's way there, a
// point in front of racks and stores to come at them from the right side, and
// a step aside when something the navmesh does not know of is in the way.
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "app/bot/salon_bot.h"
#include "app/game_session.h"
#include "app/walker.h"
#include "engine/camera/camera.h"
#include "engine/core/floor_math.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/character/CharacterMovement.h"
#include "game/customers/Chair_System.h"
#include "game/supplies/Storage_Racks.h"

namespace {

constexpr int kSupplyTypes = 3;

} // namespace

// The point in front of a spot that lies `away` from its furniture: straight out first, then
// along one floor axis, then the other.
glm::vec3 SalonBot::approachOffset(glm::vec3 away) const {
    glm::vec2 d(away.x, away.z);
    if (approachSide_ == 1) d = glm::vec2(0.0f, d.y >= 0.0f ? 1.0f : -1.0f);
    if (approachSide_ == 2) d = glm::vec2(d.x >= 0.0f ? 1.0f : -1.0f, 0.0f);
    const float length = glm::length(d);
    if (length < 1e-3f) return glm::vec3(0.0f);
    d *= policy_.approach / length;
    return {d.x, 0.0f, d.y};
}

bool SalonBot::approaching() const {
    return (job_.task == Task::Fetch || job_.task == Task::Supply) && !approached_;
}

bool SalonBot::spotOf(const Job& job, glm::vec3& out) const {
    const bool was = approached_;
    approached_ = true;
    const bool found = targetOf(job, out);
    approached_ = was;
    return found;
}

void SalonBot::steer(GameSession& game, engine::ScriptedJoystick& stick, glm::vec3 target) {
    const glm::vec3 here = view_.player;
    const bool wasPushing = pushing_; // the stick was pushed along a way the frame before
    pushing_ = false;
    if (approaching() && engine::floorDistance(here, target) <= 2.0f * policy_.arriveRadius) {
        approached_ = true;
        return;
    }
    if (engine::floorDistance(here, target) <= policy_.arriveRadius) {
        stick.set(0.0f, 0.0f);
        if (arrivedAt_ < 0) arrivedAt_ = view_.time;
        return;
    }
    // A straight way to the spot that passes no other zone of its kind needs no approach.
    // A fetch whose straight way once took another rack's items keeps to the approach.
    const bool straightFailed = job_.task == Task::Fetch && job_.type >= 0 && job_.type < kSupplyTypes &&
                                straightFailed_[static_cast<size_t>(job_.type)];
    if (approaching() && !approachChecked_ && !straightFailed) {
        approachChecked_ = true;
        glm::vec3 spot;
        std::string error;
        if (spotOf(job_, spot) && planner_.plan(game.world(), here, spot, corners_, error) &&
            !corners_.empty() && !crossesOtherZone(here, corners_)) {
            approached_ = true;
            target = spot;
        }
        corners_.clear();
    }
    if (engine::floorDistance(plannedFor_, target) > 0.05f || view_.time - plannedAt_ > 1.0 ||
        corners_.empty()) {
        std::string error;
        corners_.clear();
        if (!planner_.plan(game.world(), here, target, corners_, error) || corners_.empty()) {
            if (trace_) std::fprintf(stderr, "%8.2f no path: %s\n", view_.time, error.c_str());
            corners_.assign(1, target);
        }
        corner_ = 0;
        plannedFor_ = target;
        plannedAt_ = view_.time;
        // No room in front of the spot (a wall, furniture): try the next side, then go straight for it.
        if (approaching() && engine::floorDistance(corners_.back(), target) > 0.1f) {
            if (++approachSide_ >= 3) approached_ = true;
            corners_.clear();
            return;
        }
    }
    while (corner_ + 1 < corners_.size() &&
           engine::floorDistance(corners_[corner_], here) <= policy_.arriveRadius)
        ++corner_;
    // The way ends short of the target: it cannot be reached from here.
    if (corner_ + 1 == corners_.size() &&
        engine::floorDistance(corners_[corner_], here) <= policy_.arriveRadius &&
        engine::floorDistance(corners_[corner_], target) > 3.0f * policy_.arriveRadius) {
        if (shortAt_ < 0) shortAt_ = view_.time;
        if (approaching()) {
            approached_ = true; // no room in front of it: go straight for the spot
            shortAt_ = -1.0;
        } else if (view_.time - shortAt_ > 1.5) {
            block(target, policy_.blockFor, "the way ends short of it");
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
        const glm::vec3 aside =
            glm::vec3(-ahead.z, 0.0f, ahead.x) * static_cast<float>(sidestepSide_) - 0.3f * ahead;
        const glm::vec2 s = stickFor(aside, camera);
        stick.set(s.x, s.y);
        return;
    }
    if (!wasPushing || view_.time - stuckCheckAt_ >= policy_.stuckCheckEvery) {
        if (wasPushing && engine::floorDistance(here, stuckFrom_) < policy_.stuckDistance) {
            sidestepSide_ = -sidestepSide_;
            sidestepUntil_ = view_.time + policy_.stepAsideFor;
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
    const float t = len2 > 0.0f ? glm::clamp(glm::dot(q - u, uv) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(q - (u + t * uv));
}

} // namespace

// Whether the way from `from` along `corners` passes another rack's zone (a fetch)
// or another store of the carried kind (a supply), where the stack would change.
bool SalonBot::crossesOtherZone(glm::vec3 from, const std::vector<glm::vec3>& corners) const {
    constexpr float kReach = 1.6f; // half a zone's diagonal, the player's radius and a margin
    auto near = [&](glm::vec3 p) {
        glm::vec3 a = from;
        for (glm::vec3 b : corners) {
            if (distanceToSegment(p, a, b) < kReach) return true;
            a = b;
        }
        return false;
    };
    if (job_.task == Task::Fetch) {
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
