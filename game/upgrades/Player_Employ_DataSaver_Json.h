#pragma once
// Keeps the player and staff upgrade records of one salon in the store, one
// JSON document per asset.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "engine/scene/asset.h"
#include "game/core/ReferenceCheck.h"
#include "game/upgrades/Current_Data.h"
#include "game/upgrades/upgrade_Type.h"

class Upgrades_Scriptables;

class Player_Employ_DataSaver_Json : public engine::Component {
public:
    std::vector<engine::AssetRef<Upgrades_Scriptables>> Player_Employ_Scriptables;

    void visitFields(engine::FieldVisitor& v) override;
    // Once: writes the designed record of every table without a document yet.
    void start() override;
    // Every activation of the salon: the delayed load.
    void onEnable() override;

    // Writes the document of every asset whose flag is 1.
    void SaveData();
    void SetFirst_Time_Machine_Upgrade_Default(int id, upgrade_Type type, int value);
    int GetFirst_Time_Machine_Upgrade_Default(int id, upgrade_Type type);
    void Set_Machine_Upgrade(int Id, const Current_Data& LR, upgrade_Type type);
    // The record comes from the document; LR is returned only when the stored
    // text is unreadable (logged with its key), so the caller keeps what it had.
    Current_Data Get_Machine_Upgrade(int Id, const Current_Data& LR, upgrade_Type type);

private:
    // 1 s after activation, replaces every flagged asset's record from its document.
    engine::Routine load();
    // The entry's asset; an empty entry is skipped, with one warning.
    Upgrades_Scriptables* assetAt(const engine::AssetRef<Upgrades_Scriptables>& ref);
    ReferenceCheck refs_;
    std::string document_; // the text being written, kept for its room
};
