/*
 * Applies a profit level through the salon's manager, then redraws the rows and saves, in that
 * order.
 */
#include "game/upgrades/Profit_Ups_Scriptable.h"

#include "game/upgrades/Player_Upgrade_Manager.h"
#include "game/upgrades/RewardLevel.h"

void Profit_Ups_Scriptable::Reward(const engine::Component& asker) {
    int v = 0;
    if (!RewardLevelValue(*this, "Profit_Ups_Scriptable.Reward", v)) return;
    Player_Upgrade_Manager* manager = Player_Upgrade_Manager::Current(asker);
    if (!manager) return;
    manager->UpgradeProfit(v);
    // Raised before the redraw and the save, so both see the new level.
    ++current_Data.currentUpgrade;
    manager->AssignInitialValues();
    Upgrades_Scriptables::Reward(asker);
}
