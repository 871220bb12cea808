#pragma once
// Grants a station's level: stores its value as the station's setting and lets
// the station re-read it. Reached by the station assets' Reward.
#include <string_view>

#include "engine/core/component.h"

class Machines_Counter_Upgrade_System;
struct Machines_Counter_Upgrade_Data_Container;

class Machine_Counter_Upgrade_Manager : public engine::Component {
public:
    void Table_Upgrade_Reward(Machines_Counter_Upgrade_System& sys);
    void PizzaMachine_Upgrade_Reward(Machines_Counter_Upgrade_System& sys);
    void Packaging_Table_Upgrade_Reward(Machines_Counter_Upgrade_System& sys);
    void Drive_Thru_Table_Upgrade_Reward(Machines_Counter_Upgrade_System& sys);

    // The current salon's manager; null (logged, naming `caller`) when there is none.
    static Machine_Counter_Upgrade_Manager* Current(const engine::Component& asker);

private:
    // The pad's current level, or null (logged) when its table has none left.
    Machines_Counter_Upgrade_Data_Container* currentLevel(Machines_Counter_Upgrade_System& sys,
                                                          std::string_view reward);
    // Stores v as the station's setting and moves the table to its next level.
    void grant(Machines_Counter_Upgrade_System& sys, const Machines_Counter_Upgrade_Data_Container& level);
    // The station component on the pad's ObjToUpgrade; null (logged) when absent.
    template <class Station> Station* station(Machines_Counter_Upgrade_System& sys, std::string_view type);
    // The per-salon marker that a station of this kind was upgraded at least once.
    void markUpgradedOnce(std::string_view name);
};
