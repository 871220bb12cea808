/*
 * Turns a box's size and center into a scaled x-z rectangle, and visits the size as a checked
 * field.
 */
#include "engine/physics/box_collider.h"

#include "engine/core/field_checks.h"
#include "engine/core/field_visitor.h"
#include "engine/physics/shape_sizes.h"

namespace engine {

void BoxCollider::visitFields(FieldVisitor& v) {
    Collider::visitFields(v);
    v.visit("size", size);
    checkLength(v, "size", size);
}

FloorShape BoxCollider::floorShape(glm::vec3 scale, bool* bad) const {
    FloorShape s;
    s.kind = FloorShape::Kind::Box;
    s.center = {cleanOffset(center.x, bad) * scale.x, cleanOffset(center.z, bad) * scale.z};
    // Half extents: a size.x of 2 at scale.x 3 gives 3. The y values play no part.
    s.halfExtents = {cleanLength(size.x, bad) * scale.x * 0.5f, cleanLength(size.z, bad) * scale.z * 0.5f};
    return s;
}

} // namespace engine
