/*
 * Tags itself as Speed when constructed, and its Reward grants a walking speed level.
 */
#pragma once
// The player's walking speed levels.
#include "game/upgrades/Upgrades_Scriptables.h"

class Speed_Scriptable : public Upgrades_Scriptables {
public:
    Speed_Scriptable() { upgrade_Type = ::upgrade_Type::Speed; }
    void Reward(const engine::Component& asker) override;
};
