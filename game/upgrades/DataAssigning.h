#pragma once
// One row of an upgrade panel paired with the table it sells. The managers
// hand each row its table on every refresh, so one panel can serve either salon.
#include "engine/core/field_visitor.h"
#include "engine/scene/asset.h"
#include "game/upgrades/Upgrades_Scriptables.h"
#include "game/upgrades/Upgrades_Ui_Button.h"

struct DataAssigning {
    ::Upgrades_Ui_Button* Upgrades_Ui_Button = nullptr;
    engine::AssetRef<::Upgrades_Scriptables> Upgrades_Scriptables;

    void visitFields(engine::FieldVisitor& v) {
        v.visit("Upgrades_Ui_Button", Upgrades_Ui_Button);
        v.visit("Upgrades_Scriptables", Upgrades_Scriptables);
    }
};

// The staff counter's rows: the same record.
struct Employ_DataAssigning : DataAssigning {};
