#include "game/upgrades/New_Employ_Powerup_Scriptable.h"

#include "game/upgrades/Employ_Upgrade_Manager.h"
#include "game/upgrades/RewardLevel.h"

void New_Employ_Powerup_Scriptable::Reward() {
    int v = 0;
    if (!RewardLevelValue(*this, "New_Employ_Powerup_Scriptable.Reward", v)) return;
    Employ_Upgrade_Manager* manager = Employ_Upgrade_Manager::Current("New_Employ_Powerup_Scriptable.Reward");
    if (!manager) return;
    manager->AddEmploy(v);
    ++current_Data.currentUpgrade;
    manager->AssignInitialValues();
    Upgrades_Scriptables::Reward();
}
