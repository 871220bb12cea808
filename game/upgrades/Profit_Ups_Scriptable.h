/*
 * A table asset that marks itself Profit_Ups on construction and grants its levels in Reward.
 */
#pragma once
// The profit multiplier levels.
#include "game/upgrades/Upgrades_Scriptables.h"

class Profit_Ups_Scriptable : public Upgrades_Scriptables {
public:
    Profit_Ups_Scriptable() { upgrade_Type = ::upgrade_Type::Profit_Ups; }
    void Reward(const engine::Component& asker) override;
};
