/*
 * Exposes a floor box's size and centre to field visitors.
 */
#include "engine/navigation/nav_floor.h"

#include "engine/core/field_visitor.h"

namespace engine {

void NavFloor::visitFields(FieldVisitor& v) {
    v.visit("size", size);
    v.visit("center", center);
}

} // namespace engine
