/*
 * Lets the field visitor reach the zone's link to its rack.
 */
#include "game/supplies/RackTrigger.h"

#include "engine/core/field_visitor.h"
#include "game/supplies/Storage_Racks.h"

void RackTrigger::visitFields(engine::FieldVisitor& v) {
    v.visit("storageRack", storageRack);
}
