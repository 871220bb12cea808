/*
 * Grants one employee speed level. The value is fetched before currentUpgrade moves on, and the
 * rows are refreshed after it so that they are built from the new level.
 */
#include "game/upgrades/Employ_Speed_PowerUp_Scriptable.h"

#include "game/upgrades/Employ_Upgrade_Manager.h"
#include "game/upgrades/RewardLevel.h"

void Employ_Speed_PowerUp_Scriptable::Reward(const engine::Component& asker) {
    int v = 0;
    if (!RewardLevelValue(*this, "Employ_Speed_PowerUp_Scriptable.Reward", v)) return;
    Employ_Upgrade_Manager* manager = Employ_Upgrade_Manager::Current(asker);
    if (!manager) return;
    manager->UpgradeSpeed(v);
    ++current_Data.currentUpgrade;
    manager->AssignInitialValues();
    Upgrades_Scriptables::Reward(asker);
}
