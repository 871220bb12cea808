#pragma once
// The six upgrade rows and their tables side by side. The pairing that counts
// is the managers' row lists; this only holds the references.
#include "engine/core/component.h"
#include "engine/scene/asset.h"

class Upgrades_Ui_Button;
class Upgrades_Scriptables;

class Employ_Player_Upgrade_Assign_Button : public engine::Component {
public:
    Upgrades_Ui_Button* player_Speed_Button = nullptr;
    Upgrades_Ui_Button* player_Capacity_Button = nullptr;
    Upgrades_Ui_Button* player_ProfitUps_Button = nullptr;
    Upgrades_Ui_Button* Employ_Speed_Button = nullptr;
    Upgrades_Ui_Button* Employ_Capacity_Button = nullptr;
    Upgrades_Ui_Button* Employ_no_Button = nullptr;
    engine::AssetRef<Upgrades_Scriptables> player_Speed_scriptable;
    engine::AssetRef<Upgrades_Scriptables> player_Capacity_scriptable;
    engine::AssetRef<Upgrades_Scriptables> player_ProfitUps_scriptable;
    engine::AssetRef<Upgrades_Scriptables> Employ_Speed_scriptable;
    engine::AssetRef<Upgrades_Scriptables> Employ_Capacity_scriptable;
    engine::AssetRef<Upgrades_Scriptables> Employ_no_scriptable;

    void visitFields(engine::FieldVisitor& v) override;
    // Does nothing: the managers pair rows and tables.
    void AssignScriptable_to_Button() {}
};
