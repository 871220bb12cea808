#include "game/upgrades/Upgrades_Scriptables.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/save/save_store.h"
#include "game/core/CurrentEnvironment.h"
#include "game/core/Environment_Manager.h"
#include "game/core/GameManager.h"
#include "game/economy/Currency_Manager.h"
#include "game/upgrades/Player_Employ_DataSaver_Json.h"

void Upgrades_Scriptables::Buy() {
    const int level = current_Data.currentUpgrade;
    if (level < 0 || level >= static_cast<int>(current_Data.upgrade_Data_Containers.size())) {
        engine::logError("Upgrades_Scriptables.Buy: " + assetName() + " has no level " +
                         std::to_string(level) + " to buy; nothing was charged");
        return;
    }
    GameManager* gm = GameManager::Instance;
    if (!gm || !gm->Currency_Manager) {
        engine::logError("Upgrades_Scriptables.Buy: " + assetName() +
                         ": no wallet (GameManager.Currency_Manager is not set); nothing was bought");
        return;
    }
    // The price and the level it buys are stored together, or neither is.
    auto batch = gm->world().store().batch();
    gm->Currency_Manager->LessFromCurrency(current_Data.upgrade_Data_Containers[level].PriceToPurchase);
    Reward();
}

void Upgrades_Scriptables::Reward() {
    Environment_Manager* env = CurrentEnvironment();
    if (!env || !env->Player_Employ_Json_Saver) {
        engine::logError("Upgrades_Scriptables.Reward: " + assetName() +
                         ": no current salon with a Player_Employ_Json_Saver; the tables were not saved");
        return;
    }
    env->Player_Employ_Json_Saver->SaveData();
}
