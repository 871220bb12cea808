/*
 * Tags its table as the employees' walking speed and gives that kind its own Reward.
 */
#pragma once
// The employees' walking speed levels.
#include "game/upgrades/Upgrades_Scriptables.h"

class Employ_Speed_PowerUp_Scriptable : public Upgrades_Scriptables {
public:
    Employ_Speed_PowerUp_Scriptable() { upgrade_Type = ::upgrade_Type::Employ_Speed; }
    void Reward(const engine::Component& asker) override;
};
