#pragma once
// The reception counter's levels: seconds to sell one customer.
#include "game/upgrades/Machines_Counter_Upgrades_Base.h"

class Counter_Upgrade_Scriptable : public Machines_Counter_Upgrades_Base {
public:
    // Machine_Counter_Upgrade_Manager.Table_Upgrade_Reward of the current salon.
    void Reward(Machines_Counter_Upgrade_System& machineUpgrade_Sys) override;
};
