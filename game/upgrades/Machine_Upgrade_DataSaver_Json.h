#pragma once
// Keeps the station upgrade records of one salon in the store, one JSON
// document per asset.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/scene/asset.h"
#include "game/upgrades/Data_To_SAVE.h"
#include "game/upgrades/Machines_Counterupgrade_Type.h"

class Machines_Counter_Upgrade_System;
class Machines_Counter_Upgrades_Base;

class Machine_Upgrade_DataSaver_Json : public engine::Component {
public:
    std::vector<engine::AssetRef<Machines_Counter_Upgrades_Base>> Machine_Counter_Scriptables;

    void visitFields(engine::FieldVisitor& v) override;
    // Once: writes the designed record of every table without a document yet.
    void start() override;
    // Every activation of the salon: JustChecking 0.5 s later.
    void onEnable() override;

    // Writes the document of every asset whose flag is 1.
    void SaveData();
    void SetFirst_Time_Machine_Upgrade_Default(int id, Machines_Counterupgrade_Type type, int value);
    int GetFirst_Time_Machine_Upgrade_Default(int id, Machines_Counterupgrade_Type type);
    void Set_Machine_Upgrade(int Id, const Data_To_SAVE& LR, Machines_Counterupgrade_Type type);
    // The record comes from the document; LR is returned only when the stored
    // text is unreadable (logged with its key), so the caller keeps what it had.
    Data_To_SAVE Get_Machine_Upgrade(int Id, const Data_To_SAVE& LR, Machines_Counterupgrade_Type type);
    // The delayed load: replaces every flagged asset's record from its document, and the
    // salon's active pads of those assets show the loaded record.
    void JustChecking();

private:
    // The entry's asset; an empty entry is skipped, with one warning.
    Machines_Counter_Upgrades_Base* assetAt(const engine::AssetRef<Machines_Counter_Upgrades_Base>& ref);
    bool isListed(const Machines_Counter_Upgrades_Base* asset) const;
    bool warnedMissingAsset_ = false;
    std::vector<Machines_Counter_Upgrade_System*> pads_; // kept, so a load allocates once
    std::string document_;                               // the text being written, kept for its room
};
