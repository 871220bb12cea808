#include "game/upgrades/Speed_Scriptable.h"

#include "game/character/CharacterMovement.h"
#include "game/core/Environment_Manager.h"
#include "game/core/SalonGame.h"
#include "game/upgrades/Player_Upgrade_Manager.h"
#include "game/upgrades/RewardLevel.h"

namespace {

// What the speed power-up adds to the player's speed.
constexpr int kSpeedBonus = 5;

} // namespace

void Speed_Scriptable::Reward(const engine::Component& asker) {
    int v = 0;
    if (!RewardLevelValue(*this, "Speed_Scriptable.Reward", v)) return;
    Player_Upgrade_Manager* manager = Player_Upgrade_Manager::Current(asker);
    if (!manager) return;
    manager->UpgradeSpeed(v);
    ++current_Data.currentUpgrade;
    manager->AssignInitialValues();
    Upgrades_Scriptables::Reward(asker);
    Environment_Manager* env = Salon::of(asker);
    // The upgrade reset the speed to the stored value; a running speed bonus stays on top.
    if (env && env->Speed_Powerup_Used && env->CharacterMovement)
        env->CharacterMovement->Speed += kSpeedBonus;
}
