#pragma once
// A player or staff upgrade table as designed.
#include <vector>

#include "engine/core/field_visitor.h"
#include "game/upgrades/LevelTableCheck.h"
#include "game/upgrades/Upgrade_Data_Container.h"

struct DefaultData {
    // Index of the next level to buy; the level count once all are bought.
    int currentUpgrade = 0;
    std::vector<Upgrade_Data_Container> upgrade_Data_Containers;

    void visitFields(engine::FieldVisitor& v) {
        v.visit("currentUpgrade", currentUpgrade);
        v.visit("upgrade_Data_Containers", upgrade_Data_Containers);
        checkLevelTable(v, "upgrade_Data_Containers", upgrade_Data_Containers, currentUpgrade);
    }
};
