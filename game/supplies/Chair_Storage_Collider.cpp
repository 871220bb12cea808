/*
 * Registers the zone's link to its store with the field visitor.
 */
#include "game/supplies/Chair_Storage_Collider.h"

#include "engine/core/field_visitor.h"
#include "game/supplies/Chair_Storege_Collector.h"

void Chair_Storage_Collider::visitFields(engine::FieldVisitor& v) {
    v.visit("collector", collector);
}
