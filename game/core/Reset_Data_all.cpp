/*
 * Passes one reset call on to the managers of a salon, in a fixed order, skipping those that are
 * unset.
 */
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
    // Optional, so a salon without this counter still loads and ResetData passes over it.
    v.visit("ReceptionToReset", ReceptionToReset);
    v.visitRequired("employManager", employManager);
    v.visitRequired("Chair_Manager", Chair_Manager);
    v.visitRequired("Character_Resrt_Properties", Character_Resrt_Properties);
}

void Reset_Data_all::ResetData() {
    if (employManager) employManager->ResetData();
    // The manager hands this on to each non-null chair in its list.
    if (Chair_Manager) Chair_Manager->ResetData();
    if (employcaller) employcaller->ResetData();
    if (ReceptionToReset) ReceptionToReset->ResetData();
    if (Character_Resrt_Properties) Character_Resrt_Properties->ResetData();
}
