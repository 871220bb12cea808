/*
 * Sells or grants one level of a player or staff table. Buy charges the wallet and calls the
 * virtual Reward, where the subclass applies the level and then ends in the base version here,
 * which has the salon's saver write the records.
 */
#include "game/upgrades/Upgrades_Scriptables.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/save/save_store.h"
#include "game/core/Environment_Manager.h"
#include "game/core/SalonGame.h"
#include "game/economy/Currency_Manager.h"
#include "game/upgrades/Player_Employ_DataSaver_Json.h"

void Upgrades_Scriptables::Buy(const engine::Component& asker) {
    const int level = current_Data.currentUpgrade;
    if (level < 0 || level >= static_cast<int>(current_Data.upgrade_Data_Containers.size())) {
        engine::logError("Upgrades_Scriptables.Buy: " + assetName() + " has no level " +
                         std::to_string(level) + " to buy; nothing was charged");
        return;
    }
    Currency::Currency_Manager* wallet =
        Salon::get(asker, &GameManager::Currency_Manager, "Currency_Manager");
    if (!wallet) return;
    // The price and the level it buys are stored together, or neither is.
    auto batch = asker.world().store().batch();
    // The batch lives until Buy returns, so it spans both this charge and the save inside Reward.
    wallet->LessFromCurrency(current_Data.upgrade_Data_Containers[level].PriceToPurchase);
    Reward(asker);
}

void Upgrades_Scriptables::Reward(const engine::Component& asker) {
    if (Player_Employ_DataSaver_Json* saver =
            Salon::get(asker, &Environment_Manager::Player_Employ_Json_Saver, "Player_Employ_Json_Saver"))
        saver->SaveData();
}
