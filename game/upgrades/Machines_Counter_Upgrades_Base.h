#pragma once
// Base of the station upgrade data assets: the designed table and the run-time
// record of one station.
#include <string>
#include <vector>

#include "engine/scene/asset.h"
#include "game/upgrades/Data_To_SAVE.h"

class Machines_Counter_Upgrade_System;

class Machines_Counter_Upgrades_Base : public engine::DataAsset {
public:
    int Id = 1;
    // Sprite names, one per level, shown on the pad.
    std::vector<std::string> Icon_Sprites;
    Data_To_SAVE default_data_To_SAVE;
    Data_To_SAVE data_To_SAVE;

    // Grants the current level through the current salon's station upgrade manager.
    virtual void Reward(Machines_Counter_Upgrade_System& machineUpgrade_Sys) {}

    void visitFields(engine::FieldVisitor& v) override {
        v.visit("Id", Id);
        v.visit("Icon_Sprites", Icon_Sprites);
        v.visit("default_data_To_SAVE", default_data_To_SAVE);
        v.visit("data_To_SAVE", data_To_SAVE);
    }
};
