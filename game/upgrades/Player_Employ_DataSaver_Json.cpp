#include "game/upgrades/Player_Employ_DataSaver_Json.h"

#include "engine/core/field_visitor.h"
#include "game/upgrades/Upgrades_Scriptables.h"

void Player_Employ_DataSaver_Json::visitFields(engine::FieldVisitor& v) {
    v.visit("Player_Employ_Scriptables", Player_Employ_Scriptables);
}
