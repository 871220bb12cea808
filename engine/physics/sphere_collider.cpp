/*
 * Flattens a sphere into a floor circle, dropping the centre's height, and passes its radius to
 * field visitors.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>

#include "engine/core/field_checks.h"
#include "engine/core/field_visitor.h"
#include "engine/physics/shape_sizes.h"

namespace engine {

void SphereCollider::visitFields(FieldVisitor& v) {
    Collider::visitFields(v);
    v.visit("radius", radius);
    checkLength(v, "radius", radius);
}

FloorShape SphereCollider::floorShape(glm::vec3 scale, bool* bad) const {
    FloorShape s;
    s.kind = FloorShape::Kind::Circle;
    s.center = {cleanOffset(center.x, bad) * scale.x, cleanOffset(center.z, bad) * scale.z};
    // The largest axis scales the radius, height included: radius 0.5 under scale (1, 3, 2) gives
    // 1.5.
    s.radius = cleanLength(radius, bad) * std::max({scale.x, scale.y, scale.z});
    return s;
}

} // namespace engine
