#pragma once
#include "engine/core/field_visitor.h"

// Station kinds. The member names are part of the stored station-level keys,
// shifted by the environment number (see Player_Prefs_Manager).
enum class Machines_Counterupgrade_Type {
    PizzaMachine = 0,
    Counter = 1,
    PackingTable = 2,
    Drive_thru_Table = 3,
};

ENGINE_ENUM_NAMES(Machines_Counterupgrade_Type, "PizzaMachine", "Counter", "PackingTable", "Drive_thru_Table")
