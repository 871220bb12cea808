#pragma once
#include "engine/core/field_visitor.h"

// Player and staff upgrades. Stored as numbers; the member names appear in
// rewarded-video placement names and analytics parameters.
enum class upgrade_Type {
    Speed = 0,
    Capacity_to_Carry = 1,
    Profit_Ups = 2,
    Employ_Speed = 3,
    Employ_Capacity = 4,
    Add_Employ = 5,
};

ENGINE_ENUM_NAMES(upgrade_Type, "Speed", "Capacity_to_Carry", "Profit_Ups", "Employ_Speed", "Employ_Capacity",
                  "Add_Employ")
