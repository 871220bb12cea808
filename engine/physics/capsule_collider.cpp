/*
 * Flattens a capsule to a circle or a round-ended box on the floor, depending on its direction and
 * on how long it is for its radius.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>

#include "engine/core/field_checks.h"
#include "engine/core/field_visitor.h"
#include "engine/physics/shape_sizes.h"

namespace engine {

void CapsuleCollider::visitFields(FieldVisitor& v) {
    Collider::visitFields(v);
    v.visit("radius", radius);
    v.visit("height", height);
    checkLength(v, "radius", radius);
    checkLength(v, "height", height);
    v.visit("direction", direction);
}

FloorShape CapsuleCollider::floorShape(glm::vec3 scale, bool* bad) const {
    FloorShape s;
    s.center = {cleanOffset(center.x, bad) * scale.x, cleanOffset(center.z, bad) * scale.z};
    const float r = cleanLength(radius, bad);
    const float h = cleanLength(height, bad);
    int axis = direction;
    // An unknown direction is flagged if the caller asked, and then treated as standing.
    if (axis < AlongX || axis > AlongZ) {
        if (bad) *bad = true;
        axis = AlongY;
    }
    if (axis == AlongY) {
        s.kind = FloorShape::Kind::Circle;
        s.radius = r * std::max(scale.x, scale.z);
        return s;
    }
    // Lying down: the straight middle part along the axis, rounded by the radius.
    const float along = axis == AlongX ? scale.x : scale.z;
    const float across = axis == AlongX ? std::max(scale.y, scale.z) : std::max(scale.x, scale.y);
    s.radius = r * across;
    // The caps are part of the height: radius 0.5 and height 2 at scale 1 leave a core of 0.5, so
    // each end lies at 1.
    const float core = std::max(0.0f, h * along * 0.5f - s.radius);
    // No straight part is left, so the circle keeps the full radius even if the height is smaller.
    if (core <= 0.0f) {
        s.kind = FloorShape::Kind::Circle;
        return s;
    }
    s.kind = FloorShape::Kind::Box;
    s.halfExtents = axis == AlongX ? glm::vec2(core, 0.0f) : glm::vec2(0.0f, core);
    return s;
}

} // namespace engine
