#pragma once
// The production machine's levels.
#include "game/upgrades/Machines_Counter_Upgrades_Base.h"

class Pizza_Machine_Upgrade_Scriptable : public Machines_Counter_Upgrades_Base {
public:
    // Machine_Counter_Upgrade_Manager.PizzaMachine_Upgrade_Reward of the current salon.
    void Reward(Machines_Counter_Upgrade_System& machineUpgrade_Sys) override;
};
