#pragma once
// The drive-thru table's levels.
#include "game/upgrades/Machines_Counter_Upgrades_Base.h"

class Drive_Thru_Table_Upgrade_Scriptable : public Machines_Counter_Upgrades_Base {
public:
    // Machine_Counter_Upgrade_Manager.Drive_Thru_Table_Upgrade_Reward of the current salon.
    void Reward(Machines_Counter_Upgrade_System& machineUpgrade_Sys) override;
};
