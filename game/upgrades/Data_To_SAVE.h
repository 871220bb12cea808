#pragma once
// The station upgrade tables: the designed table and the run-time record have
// the same shape, and the record is what the station documents store.
#include <vector>

#include "engine/core/field_visitor.h"
#include "game/upgrades/LevelTableCheck.h"
#include "game/upgrades/Machines_Counterupgrade_Type.h"

struct Machines_Counter_Upgrade_Data_Container {
    int PriceToPurchase = 0;
    // Despite its name: what is still to be paid for this level.
    int PricePaid = 0;
    int value_to_Increment_at_Reward = 0;

    void visitFields(engine::FieldVisitor& v) {
        v.visit("PriceToPurchase", PriceToPurchase);
        v.visit("PricePaid", PricePaid);
        v.visit("value_to_Increment_at_Reward", value_to_Increment_at_Reward);
        v.check("PriceToPurchase", PriceToPurchase >= 0, "a price cannot be negative");
        v.check("PricePaid", PricePaid >= 0, "what is left to pay cannot be negative");
    }
};

struct Data_To_SAVE {
    int currentUpgrade = 0;
    Machines_Counterupgrade_Type upgrade_Type = Machines_Counterupgrade_Type::PizzaMachine;
    std::vector<Machines_Counter_Upgrade_Data_Container> Machines_Counter_upgrade_Data_Containers;

    void visitFields(engine::FieldVisitor& v) {
        v.visit("currentUpgrade", currentUpgrade);
        v.visit("upgrade_Type", upgrade_Type);
        v.visit("Machines_Counter_upgrade_Data_Containers", Machines_Counter_upgrade_Data_Containers);
        checkLevelTable(v, "Machines_Counter_upgrade_Data_Containers",
                        Machines_Counter_upgrade_Data_Containers, currentUpgrade);
    }
};
