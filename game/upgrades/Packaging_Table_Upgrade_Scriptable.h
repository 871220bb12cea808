#pragma once
// The packing table's levels.
#include "game/upgrades/Machines_Counter_Upgrades_Base.h"

class Packaging_Table_Upgrade_Scriptable : public Machines_Counter_Upgrades_Base {};
