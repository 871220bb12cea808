#pragma once
// The run-time record of a player or staff upgrade table: bought from, saved
// and loaded. The saved document carries the whole table, not only the level.
#include <vector>

#include "engine/core/field_visitor.h"
#include "game/upgrades/LevelTableCheck.h"
#include "game/upgrades/Upgrade_Data_Container.h"

struct Current_Data {
    int currentUpgrade = 0;
    std::vector<Upgrade_Data_Container> upgrade_Data_Containers;

    void visitFields(engine::FieldVisitor& v) {
        v.visit("currentUpgrade", currentUpgrade);
        v.visit("upgrade_Data_Containers", upgrade_Data_Containers);
        checkLevelTable(v, "upgrade_Data_Containers", upgrade_Data_Containers, currentUpgrade);
    }
};
