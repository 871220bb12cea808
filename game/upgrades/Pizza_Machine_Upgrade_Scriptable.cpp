/*
 * Hands the pad that asked for the reward to the current salon's station upgrade manager; without
 * a manager nothing is granted.
 */
#include "game/upgrades/Pizza_Machine_Upgrade_Scriptable.h"

#include "game/upgrades/Machine_Counter_Upgrade_Manager.h"
#include "game/upgrades/Machines_Counter_Upgrade_System.h"

void Pizza_Machine_Upgrade_Scriptable::Reward(Machines_Counter_Upgrade_System& machineUpgrade_Sys) {
    if (Machine_Counter_Upgrade_Manager* manager =
            Machine_Counter_Upgrade_Manager::Current(machineUpgrade_Sys))
        manager->PizzaMachine_Upgrade_Reward(machineUpgrade_Sys);
}
