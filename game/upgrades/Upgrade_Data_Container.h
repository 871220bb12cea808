#pragma once
// One level of a player or staff upgrade table.
#include <string>

#include "engine/core/field_visitor.h"
#include "game/upgrades/LevelTableCheck.h"

struct Upgrade_Data_Container {
    // Decimal digit string of coins; "0" makes the level free.
    std::string PriceToPurchase = "0";
    // The setting's new value once bought (absolute, not a step).
    int value_to_Increment_at_Reward = 0;

    void visitFields(engine::FieldVisitor& v) {
        v.visit("PriceToPurchase", PriceToPurchase);
        v.check("PriceToPurchase", isDigitString(PriceToPurchase),
                "a price is a string of decimal digits (\"0\" for free), never negative");
        v.visit("value_to_Increment_at_Reward", value_to_Increment_at_Reward);
    }
};
