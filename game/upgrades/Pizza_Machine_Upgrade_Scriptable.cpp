#include "game/upgrades/Pizza_Machine_Upgrade_Scriptable.h"

#include "game/upgrades/Machine_Counter_Upgrade_Manager.h"

void Pizza_Machine_Upgrade_Scriptable::Reward(Machines_Counter_Upgrade_System& machineUpgrade_Sys) {
    if (Machine_Counter_Upgrade_Manager* manager =
            Machine_Counter_Upgrade_Manager::Current("Pizza_Machine_Upgrade_Scriptable.Reward"))
        manager->PizzaMachine_Upgrade_Reward(machineUpgrade_Sys);
}
