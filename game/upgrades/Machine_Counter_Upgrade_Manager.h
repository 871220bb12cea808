#pragma once
// Grants a station's level: stores its value as the station's setting and lets
// the station re-read it. Reached by the station assets' Reward.
#include "engine/core/component.h"

class Machines_Counter_Upgrade_System;

class Machine_Counter_Upgrade_Manager : public engine::Component {
  public:
    void Table_Upgrade_Reward(Machines_Counter_Upgrade_System& sys);
    void PizzaMachine_Upgrade_Reward(Machines_Counter_Upgrade_System& sys);
    void Packaging_Table_Upgrade_Reward(Machines_Counter_Upgrade_System& sys);
    void Drive_Thru_Table_Upgrade_Reward(Machines_Counter_Upgrade_System& sys);
};
