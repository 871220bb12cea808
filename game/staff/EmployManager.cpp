#include "game/staff/EmployManager.h"

#include "engine/core/field_visitor.h"
#include "game/customers/Chair_Positions.h"
#include "game/staff/EmployAi_Assigning_Work.h"

void EmployManager::visitFields(engine::FieldVisitor& v) {
    v.visit("employAi_Assigning_Work", employAi_Assigning_Work);
    v.visit("EmploySpawnPoint", EmploySpawnPoint);
    v.visit("TrashBox", TrashBox);
    v.visit("Trash_chairPositions", Trash_chairPositions);
    v.visit("TotalEmploy_On_Trash_Collect", TotalEmploy_On_Trash_Collect);
    v.visit("MaximumEmploy_used_For_Trash_Collect", MaximumEmploy_used_For_Trash_Collect);
    v.visit("Current_Employ_used_For_Trash_Collect", Current_Employ_used_For_Trash_Collect);
}
