/*
 * Tags the table as the player's carrying capacity and declares how one of its levels is granted.
 */
#pragma once
// The player's carrying capacity levels.
#include "game/upgrades/Upgrades_Scriptables.h"

class Capacity_Scriptable : public Upgrades_Scriptables {
public:
    Capacity_Scriptable() { upgrade_Type = ::upgrade_Type::Capacity_to_Carry; }
    void Reward(const engine::Component& asker) override;
};
