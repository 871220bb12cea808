#pragma once
#include "engine/core/field_visitor.h"

// Kind of a lock area. The member names are part of the stored keys.
enum class LokerType {
    counter = 0,
    environment = 1,
    PlayerUpgradeCounter = 2,
    HRUpgradeCounter = 3,
    CuttingChairs = 4,
    WashChairs = 5,
    MassageChairs = 6,
    SteamerChairs = 7,
    StorageRoom = 8,
};

ENGINE_ENUM_NAMES(LokerType, "counter", "environment", "PlayerUpgradeCounter", "HRUpgradeCounter",
                  "CuttingChairs", "WashChairs", "MassageChairs", "SteamerChairs", "StorageRoom")
