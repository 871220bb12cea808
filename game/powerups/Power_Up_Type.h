#pragma once
// What a power-up pad grants.
#include "engine/core/field_visitor.h"

enum class Power_Up_Type { speed = 0, capacity = 1, cash = 2 };

ENGINE_ENUM_NAMES(Power_Up_Type, "speed", "capacity", "cash")
