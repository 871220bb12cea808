/*
 * Exposes the component's references to a field visitor: first the six row buttons, three for the
 * player and three for the staff, then the six tables in the same order. Each is visited under its
 * own member name, so a reference added to the class also needs a line here to reach the visitor.
 */
#include "game/upgrades/Employ_Player_Upgrade_Assign_Button.h"

#include "engine/core/field_visitor.h"
#include "game/upgrades/Upgrades_Scriptables.h"
#include "game/upgrades/Upgrades_Ui_Button.h"

void Employ_Player_Upgrade_Assign_Button::visitFields(engine::FieldVisitor& v) {
    v.visit("player_Speed_Button", player_Speed_Button);
    v.visit("player_Capacity_Button", player_Capacity_Button);
    v.visit("player_ProfitUps_Button", player_ProfitUps_Button);
    v.visit("Employ_Speed_Button", Employ_Speed_Button);
    v.visit("Employ_Capacity_Button", Employ_Capacity_Button);
    v.visit("Employ_no_Button", Employ_no_Button);
    v.visit("player_Speed_scriptable", player_Speed_scriptable);
    v.visit("player_Capacity_scriptable", player_Capacity_scriptable);
    v.visit("player_ProfitUps_scriptable", player_ProfitUps_scriptable);
    v.visit("Employ_Speed_scriptable", Employ_Speed_scriptable);
    v.visit("Employ_Capacity_scriptable", Employ_Capacity_scriptable);
    v.visit("Employ_no_scriptable", Employ_no_scriptable);
}
