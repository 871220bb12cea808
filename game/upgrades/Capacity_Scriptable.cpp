#include "game/upgrades/Capacity_Scriptable.h"

#include "game/core/Environment_Manager.h"
#include "game/core/SalonGame.h"
#include "game/supplies/PizzaCollector.h"
#include "game/upgrades/Player_Upgrade_Manager.h"
#include "game/upgrades/RewardLevel.h"

namespace {

// What the capacity power-up adds to the player's capacity.
constexpr int kCapacityBonus = 10;

} // namespace

void Capacity_Scriptable::Reward(const engine::Component& asker) {
    int v = 0;
    if (!RewardLevelValue(*this, "Capacity_Scriptable.Reward", v)) return;
    Player_Upgrade_Manager* manager = Player_Upgrade_Manager::Current(asker);
    if (!manager) return;
    manager->UpgradeCapacity(v);
    ++current_Data.currentUpgrade;
    manager->AssignInitialValues();
    Upgrades_Scriptables::Reward(asker);
    Environment_Manager* env = Salon::of(asker);
    // The upgrade reset the capacity to the stored value; a running capacity bonus stays on top.
    if (env && env->Capacity_Powerup_Used && env->PizzaCollector)
        env->PizzaCollector->Maximum_CapacityTo_Hold_Pizza += kCapacityBonus;
}
