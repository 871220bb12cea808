#pragma once
// The drive-thru table's levels.
#include "game/upgrades/Machines_Counter_Upgrades_Base.h"

class Drive_Thru_Table_Upgrade_Scriptable : public Machines_Counter_Upgrades_Base {};
