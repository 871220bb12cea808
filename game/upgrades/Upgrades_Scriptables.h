#pragma once
// Base of the player and staff upgrade assets: the designed table and the
// run-time record of one upgrade.
#include "engine/scene/asset.h"

namespace engine {
class Component;
}
#include "game/upgrades/Current_Data.h"
#include "game/upgrades/DefaultData.h"
#include "game/upgrades/upgrade_Type.h"

class Upgrades_Scriptables : public engine::DataAsset {
public:
    // With the type, part of the asset's keys.
    int Id = 1;
    ::upgrade_Type upgrade_Type = ::upgrade_Type::Speed;
    DefaultData defaultData;
    // Replaced by the saver's first-run copy and by every load.
    Current_Data current_Data;

    // Pays the current level from the wallet, then Reward(). The caller checks
    // the balance and that a level is left (without one, nothing happens and
    // the call is logged). `asker` is the component that buys: the asset
    // reaches the wallet and the salon of the asker's game.
    virtual void Buy(const engine::Component& asker);
    // Applies the current level; every override ends by calling this base,
    // which saves all records of the asker's current salon.
    virtual void Reward(const engine::Component& asker);

    void visitFields(engine::FieldVisitor& v) override {
        v.visit("Id", Id);
        engine::visitNamedEnum(v, "upgrade_Type", upgrade_Type);
        v.visit("defaultData", defaultData);
        v.visit("current_Data", current_Data);
    }
};
