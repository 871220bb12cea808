#pragma once
// What every player and staff reward shares: the value of the level being
// granted, read before anything changes.
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "game/upgrades/Upgrades_Scriptables.h"

// False (logged, naming the asset) when the table has no level left, so a
// reward past the last level changes nothing.
inline bool RewardLevelValue(const Upgrades_Scriptables& asset, std::string_view caller, int& value) {
    const Current_Data& L = asset.current_Data;
    if (L.currentUpgrade < 0 || L.currentUpgrade >= static_cast<int>(L.upgrade_Data_Containers.size())) {
        engine::logError(std::string(caller) + ": " + asset.assetName() + " has no level " +
                         std::to_string(L.currentUpgrade) + " to grant; nothing changed");
        return false;
    }
    value = L.upgrade_Data_Containers[L.currentUpgrade].value_to_Increment_at_Reward;
    return true;
}
