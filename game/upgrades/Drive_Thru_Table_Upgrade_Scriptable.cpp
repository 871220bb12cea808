/*
 * Forwards the drive-thru table's reward to the station upgrade manager, which does the granting;
 * when no manager is found, nothing is granted.
 */
#include "game/upgrades/Drive_Thru_Table_Upgrade_Scriptable.h"

#include "game/upgrades/Machine_Counter_Upgrade_Manager.h"

void Drive_Thru_Table_Upgrade_Scriptable::Reward(Machines_Counter_Upgrade_System& machineUpgrade_Sys) {
    if (Machine_Counter_Upgrade_Manager* manager =
            Machine_Counter_Upgrade_Manager::Current("Drive_Thru_Table_Upgrade_Scriptable.Reward"))
        manager->Drive_Thru_Table_Upgrade_Reward(machineUpgrade_Sys);
}
