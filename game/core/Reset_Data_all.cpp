#include "game/core/Reset_Data_all.h"

#include "engine/core/field_visitor.h"
#include "game/character/Character_Resrt_Properties.h"
#include "game/customers/Chair_Manager.h"
#include "game/customers/CustomerCaller.h"
#include "game/customers/Table_Counter.h"
#include "game/staff/EmployManager.h"

void Reset_Data_all::visitFields(engine::FieldVisitor& v) {
    v.visitRequired("employcaller", employcaller);
    v.visit("Carcaller", Carcaller);
    v.visit("ReceptionToReset", ReceptionToReset);
    v.visitRequired("employManager", employManager);
    v.visitRequired("Chair_Manager", Chair_Manager);
    v.visitRequired("Character_Resrt_Properties", Character_Resrt_Properties);
}

void Reset_Data_all::ResetData() {
    if (!refs_.missing(employManager, *this, "Reset_Data_all.employManager", "employees are not reset"))
        employManager->ResetData();
    if (!refs_.missing(Chair_Manager, *this, "Reset_Data_all.Chair_Manager", "chairs are not reset"))
        Chair_Manager->ResetData();
    if (!refs_.missing(employcaller, *this, "Reset_Data_all.employcaller", "customers are not reset"))
        employcaller->ResetData();
    if (ReceptionToReset) ReceptionToReset->ResetData();
    if (!refs_.missing(Character_Resrt_Properties, *this, "Reset_Data_all.Character_Resrt_Properties",
                       "the player's carried stacks are not emptied"))
        Character_Resrt_Properties->ResetData();
}
