#pragma once
// A station's upgrade pad. This holds the station's upgrade data asset, whose
// id and type form the station's level key; paying on the pad joins it with
// the station upgrades.
#include "engine/core/component.h"

class Machines_Counter_Upgrades_Base;

class Machines_Counter_Upgrade_System : public engine::Component {
public:
    Machines_Counter_Upgrades_Base* machines_Counter_Upgrades = nullptr;
    int Id = 1;
};
