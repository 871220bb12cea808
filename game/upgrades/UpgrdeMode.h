#pragma once
#include "engine/core/field_visitor.h"

// Which upgrade counter a row is on; the member names are analytics parameters.
enum class UpgrdeMode {
    HrRoom = 0,
    PlayerUpgrade = 1,
};

ENGINE_ENUM_NAMES(UpgrdeMode, "HrRoom", "PlayerUpgrade")
