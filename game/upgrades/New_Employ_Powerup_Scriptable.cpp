/*
 * Hires staff for the current level's value, then moves the record to the next level.
 */
#include "game/upgrades/New_Employ_Powerup_Scriptable.h"

#include "game/upgrades/Employ_Upgrade_Manager.h"
#include "game/upgrades/RewardLevel.h"

void New_Employ_Powerup_Scriptable::Reward(const engine::Component& asker) {
    int v = 0;
    if (!RewardLevelValue(*this, "New_Employ_Powerup_Scriptable.Reward", v)) return;
    Employ_Upgrade_Manager* manager = Employ_Upgrade_Manager::Current(asker);
    if (!manager) return;
    manager->AddEmploy(v);
    // Raised before the rows are refreshed, so they already show the next level.
    ++current_Data.currentUpgrade;
    manager->AssignInitialValues();
    Upgrades_Scriptables::Reward(asker);
}
