#include "game/upgrades/Machine_Upgrade_DataSaver_Json.h"

#include "engine/core/field_visitor.h"
#include "game/upgrades/Machines_Counter_Upgrades_Base.h"

void Machine_Upgrade_DataSaver_Json::visitFields(engine::FieldVisitor& v) {
    v.visit("Machine_Counter_Scriptables", Machine_Counter_Scriptables);
}
