#pragma once
// The production machine's levels.
#include "game/upgrades/Machines_Counter_Upgrades_Base.h"

class Pizza_Machine_Upgrade_Scriptable : public Machines_Counter_Upgrades_Base {};
