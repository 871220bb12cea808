/*
 * Steers the player to a target through the scripted joystick, one game step at a time. walkTo
 * finds the player's movement component, asks a planner for corners, then loops: measure the
 * distance, stop on arrival, timeout or a path that ends short, drop corners already reached, and
 * set the stick that stickFor computes for the next one. Distances are taken on the x-z plane, so
 * a difference in height does not count. Failures come back as text in the outcome.
 */
#include "walker.h"

#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/joystick.h"
#include "game/character/CharacterMovement.h"
#include "game_session.h"

namespace {

glm::vec2 floorOf(glm::vec3 v) {
    return {v.x, v.z};
}

// Distance along the floor from p to the segment a-b.
float distanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // The projection is clamped to the segment's ends, and a segment of zero length counts as the
    // point a, which avoids a division by zero. With a = (0, 0), b = (4, 0) and p = (1, 3), t is
    // 0.25 and the distance 3.
    const float t = len2 > 0.0f ? glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + t * ab));
}

std::string where(glm::vec3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

// Depth first with the parent ahead of its children, so out follows the hierarchy and findPlayer
// can take the first match. An inactive object ends the descent, as whatever is below it is
// inactive in the hierarchy too.
void findTagged(engine::GameObject& object, std::vector<engine::GameObject*>& out) {
    if (!object.activeInHierarchy()) return;
    if (object.compareTag("Player")) out.push_back(&object);
    for (engine::Transform* child : object.transform().children())
        findTagged(child->gameObject(), out);
}

} // namespace

glm::vec2 stickFor(glm::vec3 direction, const engine::Transform* camera) {
    // The game turns the stick (h, v) into h * right + v * forward of the
    // camera, laid on the floor: solve that for the direction wanted.
    glm::vec2 r(1.0f, 0.0f), f(0.0f, 1.0f);
    if (camera) {
        r = floorOf(camera->transformDirection({1.0f, 0.0f, 0.0f}));
        f = floorOf(camera->transformDirection({0.0f, 0.0f, 1.0f}));
    }
    const glm::vec2 d = floorOf(direction);
    // Cramer's rule for h * r + v * f = d; det is zero when the two floor vectors are parallel or
    // one of them vanishes. For r = (0, -1), f = (1, 0) and d = (1, 0), det is 1 and the stick (0,
    // 1), straight ahead.
    float det = r.x * f.y - f.x * r.y;
    if (std::abs(det) < 1e-6f) { // a camera looking straight down along an axis it rolls about
        r = {1.0f, 0.0f};
        f = {0.0f, 1.0f};
        det = 1.0f;
    }
    glm::vec2 stick((d.x * f.y - f.x * d.y) / det, (r.x * d.y - d.x * r.y) / det);
    const float length = glm::length(stick);
    // Full deflection whatever the direction's length; a direction without a floor part, such as
    // straight up, gives a centred stick.
    return length > 1e-6f ? stick / length : glm::vec2(0.0f);
}

Character::Scripts::CharacterMovement* findPlayer(engine::World& world, std::string& error) {
    std::vector<engine::GameObject*> tagged;
    for (engine::GameObject* root : world.roots())
        findTagged(*root, tagged);
    for (engine::GameObject* o : tagged)
        if (auto* movement = o->getComponent<Character::Scripts::CharacterMovement>()) return movement;
    if (tagged.empty())
        error = "no active object is tagged \"Player\"";
    else
        error = "the object tagged \"Player\" (" + tagged.front()->path() + ") has no CharacterMovement";
    return nullptr;
}

WalkOutcome walkTo(GameSession& game, PathPlanner& planner, const WalkRequest& request) {
    WalkOutcome outcome;
    engine::World& world = game.world();
    auto* movement = findPlayer(world, outcome.error);
    if (!movement) return outcome;
    if (!movement->dynamicJoystick) {
        outcome.error = "the player's CharacterMovement (" + movement->gameObject().path() +
                        ") has no dynamicJoystick, so no stick reaches it";
        return outcome;
    }
    game.rebindJoysticks();
    const engine::Transform* camera = movement->cameram ? &movement->cameram->transform() : nullptr;
    engine::Transform& body = movement->transform();
    engine::ScriptedJoystick& stick = game.joystick();

    std::vector<glm::vec3> corners;
    if (!planner.plan(world, body.position(), request.target, corners, outcome.error)) return outcome;
    // The loop reads corners[next], so a plan that succeeds without corners needs the target
    // itself as its single one.
    if (corners.empty()) corners.push_back(request.target);

    const double started = world.time().time;
    const double frameTime = world.config().headlessFrameTime;
    // The small subtraction keeps rounding from adding a frame: a quotient of 300.0000000001 still
    // gives 300.
    const long long maxFrames = static_cast<long long>(std::ceil(request.timeout / frameTime - 1e-9));
    const glm::vec2 goal = floorOf(request.target);
    size_t next = 0;
    glm::vec2 previous = floorOf(body.position());
    for (long long frame = 0;; ++frame) {
        const glm::vec2 here = floorOf(body.position());
        outcome.position = body.position();
        outcome.distance = glm::length(goal - here);
        outcome.seconds = world.time().time - started;
        // A fast walker may step over the spot: passing within reach counts.
        if (outcome.distance <= request.radius || distanceToSegment(goal, previous, here) <= request.radius) {
            outcome.arrived = true;
            break;
        }
        // Tested after arrival, so a walker that gets there on the last permitted frame has still
        // arrived.
        if (frame >= maxFrames) {
            char text[160];
            std::snprintf(text, sizeof text,
                          "not there after %.2f s: the player stands at %s, %.2f from the target",
                          outcome.seconds, where(outcome.position).c_str(), outcome.distance);
            outcome.error = text;
            break;
        }
        // At the end of a path that stops short of the target (it cannot be reached).
        if (next + 1 == corners.size() && glm::length(floorOf(corners[next]) - here) <= request.radius) {
            char text[160];
            std::snprintf(text, sizeof text, "the target cannot be reached: the way ends at %s, %.2f from it",
                          where(corners[next]).c_str(), outcome.distance);
            outcome.error = text;
            break;
        }
        // May pass several corners at once but stops at the last index, so corners[next] stays
        // valid. Without the segment test a fast walker would turn back for a corner it has
        // already stepped over.
        while (next + 1 < corners.size() &&
               (glm::length(floorOf(corners[next]) - here) <= request.radius ||
                distanceToSegment(floorOf(corners[next]), previous, here) <= request.radius))
            ++next;
        const glm::vec2 s = stickFor(corners[next] - body.position(), camera);
        stick.set(s.x, s.y);
        // Kept before the step, so the next pass sees the stretch that this step covered.
        previous = here;
        if (!game.step()) {
            outcome.error = "the game stopped while walking";
            break;
        }
    }
    // The breaks of the loop lead here, so the stick is not left pushed after an arrival, a
    // timeout or a stopped game.
    stick.set(0.0f, 0.0f);
    return outcome;
}
