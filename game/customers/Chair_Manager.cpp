#include "game/customers/Chair_Manager.h"

#include "engine/core/field_visitor.h"
#include "game/customers/Chair_Positions.h"
#include "game/customers/Chair_System.h"

void Chair_Manager::visitFields(engine::FieldVisitor& v) {
    v.visit("chairs_System", chairs_System);
    v.visit("Current_chairs_System", Current_chairs_System);
    v.visit("current_Transform", current_Transform);
    v.visit("Final_Pos", Final_Pos);
    v.visit("UnlockIds", UnlockIds);
    v.visit("Assigned", Assigned);
}
