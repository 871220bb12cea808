#include "game/supplies/TrashPickupTrigger.h"

#include "engine/core/field_visitor.h"
#include "game/customers/Chair_Positions.h"
#include "game/customers/Chair_System.h"

void TrashPickupTrigger::visitFields(engine::FieldVisitor& v) {
    v.visit("trashPickupTriggers", trashPickupTriggers);
    v.visit("isused", isused);
    v.visit("system", system);
}
