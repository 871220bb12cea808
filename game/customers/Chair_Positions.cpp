#include "game/customers/Chair_Positions.h"

#include "engine/core/field_visitor.h"
#include "game/supplies/TrashPickupTrigger.h"

void Chair_Positions::visitFields(engine::FieldVisitor& v) {
    v.visit("canRotate_After_Use", canRotate_After_Use);
    v.visit("isEquiped", isEquiped);
    v.visit("isAssignedto_Employ_to_Clean", isAssignedto_Employ_to_Clean);
    v.visit("isUsed", isUsed);
    v.visit("Garbage", Garbage);
    v.visit("trashPickupTrigger", trashPickupTrigger);
    v.visit("chairObj", chairObj);
}
