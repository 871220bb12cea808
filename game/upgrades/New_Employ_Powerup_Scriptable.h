/*
 * Tags its table as the staff-hiring kind at construction.
 */
#pragma once
// The hired head count levels.
#include "game/upgrades/Upgrades_Scriptables.h"

class New_Employ_Powerup_Scriptable : public Upgrades_Scriptables {
public:
    // The leading :: names the enum, which the inherited member hides.
    New_Employ_Powerup_Scriptable() { upgrade_Type = ::upgrade_Type::Add_Employ; }
    void Reward(const engine::Component& asker) override;
};
