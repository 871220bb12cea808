/*
 * Tags its table as the employees' carrying capacity and gives that kind its own Reward.
 */
#pragma once
// The employees' carrying capacity levels.
#include "game/upgrades/Upgrades_Scriptables.h"

class Employ_Capacity_PowerUp_Scriptable : public Upgrades_Scriptables {
public:
    Employ_Capacity_PowerUp_Scriptable() { upgrade_Type = ::upgrade_Type::Employ_Capacity; }
    void Reward(const engine::Component& asker) override;
};
