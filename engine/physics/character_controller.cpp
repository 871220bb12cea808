#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_checks.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_sizes.h"

namespace engine {

namespace {
// Pushed out this far past a wall's surface, so the next sub-step starts clear.
constexpr float kSkin = 1e-4f;
// Pushes per sub-step: one per wall of a corner, and a last check.
constexpr int kResolveIterations = 6;
// Beyond this many sub-steps a move is nonsense (a teleport belongs in the transform).
constexpr int kMaxSubSteps = 4096;
constexpr float kGroundTolerance = 1e-4f;
constexpr int kMaxTouching = 8;
// A sub-step that keeps less than this share of its way forward met a wall
// (nearly) head-on: its slide along the wall is too slow to see.
constexpr float kHeadOn = 0.5f;
// Within this many degrees of head-on, an opening on either side is taken.
constexpr float kSquareOnDegrees = 15.0f;
// How near a wall's end must be to slip round it: the body's side, stretched
// to this share of the radius, finds no wall. A little past the body's edge:
// a player walking at a door sees the figure at the door as soon as its edge
// is by the frame.
constexpr float kSlipReach = 1.25f;
// The probe that looks for that free way: a small circle just past the wall.
constexpr float kProbeRadius = 0.02f;

// Pushes the circle at `at` out of the solid statics it overlaps; the normal
// of the first push goes to `firstNormal`. True if anything was touched.
bool pushOut(const PhysicsWorld& physics, b2Vec2& at, float r, b2Vec2* firstNormal) {
    Penetration touching[kMaxTouching];
    bool touched = false;
    for (int k = 0; k < kResolveIterations; ++k) {
        const int n = physics.penetrations(at, r, touching, kMaxTouching);
        if (n == 0) break;
        // The deepest wall first; the others are looked at again from there.
        const Penetration* deepest = &touching[0];
        for (int j = 1; j < n; ++j)
            if (touching[j].depth > deepest->depth) deepest = &touching[j];
        at += (deepest->depth + kSkin) * deepest->normal;
        if (!touched && firstNormal) *firstNormal = deepest->normal;
        touched = true;
    }
    return touched;
}

// Whether the wall met is missing at `from`: a probe just behind its face,
// looking along `into` (against the wall's normal), finds nothing.
bool wallMissing(const PhysicsWorld& physics, b2Vec2 from, b2Vec2 into, float r) {
    Penetration p[1];
    return physics.penetrations(from + (r + 2.0f * kProbeRadius) * into, kProbeRadius, p, 1) == 0;
}
} // namespace

void CharacterController::visitFields(FieldVisitor& v) {
    v.visit("center", center);
    v.visit("radius", radius);
    v.visit("height", height);
    checkLength(v, "radius", radius);
    checkLength(v, "height", height);
    v.visit("slopeLimit", slopeLimit);
    v.visit("stepOffset", stepOffset);
}

// The controller is the body of its object: colliders on it and below join it.
void CharacterController::onEnable() {
    Collider::onEnable();
    world().physics().bodyOwnerChanged(gameObject());
}

void CharacterController::onDisable() {
    Collider::onDisable();
    if (gameObject().activeInHierarchy()) world().physics().bodyOwnerChanged(gameObject());
}

FloorShape CharacterController::floorShape(glm::vec3 scale, bool* bad) const {
    FloorShape s;
    s.kind = FloorShape::Kind::Circle;
    s.center = {cleanOffset(center.x, bad) * scale.x, cleanOffset(center.z, bad) * scale.z};
    s.radius = cleanLength(radius, bad) * std::max(scale.x, scale.z);
    return s;
}

CollisionFlags CharacterController::move(glm::vec3 delta) {
    if (!isActiveAndEnabled()) return CollisionFlags::None;
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y) || !std::isfinite(delta.z)) {
        logWarning("CharacterController on '" + gameObject().path() +
                   "': move by a delta that is not a number; ignored");
        return CollisionFlags::None;
    }
    PhysicsWorld& physics = world().physics();
    Transform& t = transform();
    const glm::vec3 start = t.position();
    const glm::vec3 scale = glm::abs(t.lossyScale());
    const glm::vec3 centerOffset = t.transformPoint(center) - start;
    const float r = std::max(cleanLength(radius, nullptr) * std::max(scale.x, scale.z), 1e-3f);
    CollisionFlags flags = CollisionFlags::None;

    // Across the floor: sub-steps of at most half the radius, each pushed out
    // of the walls it ends in. Pushing out removes only the part of the step
    // that goes into a wall (the step is projected onto the wall), so the
    // character slides along it. A wall met nearly head-on would leave almost
    // no slide: if a good part of the body is already past the wall's end
    // (a door frame), the step goes sideways round that end instead.
    const b2Vec2 from(start.x + centerOffset.x, start.z + centerOffset.z);
    b2Vec2 at = from;
    const b2Vec2 d(delta.x, delta.z);
    const float length = d.Length();
    const float maxStep = std::max(r * 0.5f, 0.01f);
    int steps = std::max(1, static_cast<int>(std::ceil(length / maxStep)));
    if (steps > kMaxSubSteps) {
        logWarning("CharacterController on '" + gameObject().path() + "': a move of " +
                   std::to_string(length) + " units in one call is cut into " + std::to_string(kMaxSubSteps) +
                   " steps; thin walls may be skipped. Set the transform for a jump that far");
        steps = kMaxSubSteps;
    }
    const b2Vec2 stepDelta = (1.0f / static_cast<float>(steps)) * d;
    const float stepLength = stepDelta.Length();
    const b2Vec2 dir = stepLength > 0.0f ? (1.0f / stepLength) * stepDelta : b2Vec2(0.0f, 0.0f);
    const float squareOn = std::cos(kSquareOnDegrees * 3.14159265f / 180.0f);
    for (int i = 0; i < steps; ++i) {
        const b2Vec2 before = at;
        at += stepDelta;
        b2Vec2 normal(0.0f, 0.0f);
        if (!pushOut(physics, at, r, &normal)) continue;
        flags = flags | CollisionFlags::Sides;
        if (stepLength <= 0.0f || b2Dot(at - before, dir) >= kHeadOn * stepLength) continue;
        // Along the wall, towards the way the step leans; square on, either way.
        const b2Vec2 tangent(-normal.y, normal.x);
        const float lean = b2Dot(dir, tangent);
        const bool either = -b2Dot(dir, normal) >= squareOn;
        for (float side : {lean >= 0.0f ? 1.0f : -1.0f, lean >= 0.0f ? -1.0f : 1.0f}) {
            if (side * lean < 0.0f && !either) break;
            const b2Vec2 edge = at + (side * kSlipReach * r) * tangent;
            if (!wallMissing(physics, edge, -normal, r)) continue;
            b2Vec2 slipped = at + (side * stepLength) * tangent;
            pushOut(physics, slipped, r, nullptr);
            at = slipped;
            break;
        }
    }

    // Height: the floor is y = 0 and holds the capsule's bottom.
    glm::vec3 end(start.x + (at.x - from.x), start.y + delta.y, start.z + (at.y - from.y));
    const float halfHeight = std::max(cleanLength(height, nullptr) * scale.y, 2.0f * r) * 0.5f;
    const float bottom = end.y + centerOffset.y - halfHeight;
    if (bottom <= kGroundTolerance) {
        if (bottom < 0.0f) end.y -= bottom;
        grounded_ = true;
        if (delta.y <= 0.0f) flags = flags | CollisionFlags::Below;
    } else {
        grounded_ = false;
    }
    t.setPosition(end);
    flags_ = flags;
    return flags;
}

} // namespace engine
