#pragma once
// A station's upgrade pad. This holds the station's upgrade data asset, whose
// id and type form the station's level key; paying on the pad joins it with
// the station upgrades.
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "game/upgrades/Machines_Counter_Upgrades_Base.h"

class Machines_Counter_Upgrade_System : public engine::Component {
public:
    engine::AssetRef<Machines_Counter_Upgrades_Base> machines_Counter_Upgrades;
    // Not used by the game: the keys use the data asset's Id.
    int Id = 1;

    void visitFields(engine::FieldVisitor& v) override {
        v.visit("machines_Counter_Upgrades", machines_Counter_Upgrades);
        v.visit("Id", Id);
    }
};
