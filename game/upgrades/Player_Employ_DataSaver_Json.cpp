/*
 * Moves upgrade records between the listed assets and their stored documents. A stored flag per
 * asset decides the path: start writes the designed record and sets the flag to 1 where it is
 * still 0, while load and SaveData touch only assets whose flag is 1. Flag and document keys are
 * both built from the asset's id and type, so two listed assets must not share the same pair.
 */
#include "game/upgrades/Player_Employ_DataSaver_Json.h"

#include <string>

#include "engine/core/field_visitor.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/save/save_store.h"
#include "game/core/KeyText.h"
#include "game/upgrades/UpgradeDocuments.h"
#include "game/upgrades/Upgrades_Scriptables.h"

namespace {

constexpr std::string_view kDocument = upgrade_documents::kPlayerEmployDocument;
constexpr std::string_view kFlag = "SetFirst_Time_Player_Employ_Upgrade_Default";

bool assetKey(const engine::Component& asker, std::string_view name, int id, upgrade_Type type,
              KeyText& key) {
    return upgrade_documents::assetKey(asker, name, id, static_cast<int>(type), key);
}

} // namespace

void Player_Employ_DataSaver_Json::visitFields(engine::FieldVisitor& v) {
    v.visit("Player_Employ_Scriptables", Player_Employ_Scriptables);
}

void Player_Employ_DataSaver_Json::start() {
    // First run in this salon: each table's designed record becomes its document.
    for (auto& ref : Player_Employ_Scriptables) {
        Upgrades_Scriptables* asset = assetAt(ref);
        if (!asset || GetFirst_Time_Machine_Upgrade_Default(asset->Id, asset->upgrade_Type) != 0) continue;
        Current_Data record;
        record.currentUpgrade = asset->defaultData.currentUpgrade;
        // A copy: payments into one salon's record never change the designed table.
        record.upgrade_Data_Containers = asset->defaultData.upgrade_Data_Containers;
        // Flag and document go into one batch: a flag stored without its document would stop start
        // from ever writing the designed record.
        auto batch = world().store().batch();
        SetFirst_Time_Machine_Upgrade_Default(asset->Id, asset->upgrade_Type, 1);
        Set_Machine_Upgrade(asset->Id, record, asset->upgrade_Type);
        // Moved last, since the document above is written from this record.
        asset->current_Data = std::move(record);
    }
}

void Player_Employ_DataSaver_Json::onEnable() {
    startRoutine(load());
}

engine::Routine Player_Employ_DataSaver_Json::load() {
    // Until the wait ends, the assets keep the records they had in memory. After it the document
    // wins, so a change not saved by then is replaced.
    co_await engine::wait(1.0);
    for (auto& ref : Player_Employ_Scriptables) {
        Upgrades_Scriptables* asset = assetAt(ref);
        // The present record goes in as the fallback, so unreadable text leaves the asset
        // unchanged.
        if (asset && GetFirst_Time_Machine_Upgrade_Default(asset->Id, asset->upgrade_Type) == 1)
            asset->current_Data = Get_Machine_Upgrade(asset->Id, asset->current_Data, asset->upgrade_Type);
    }
}

void Player_Employ_DataSaver_Json::SaveData() {
    // All tables of one save land together.
    auto batch = world().store().batch();
    for (auto& ref : Player_Employ_Scriptables) {
        Upgrades_Scriptables* asset = assetAt(ref);
        if (asset && GetFirst_Time_Machine_Upgrade_Default(asset->Id, asset->upgrade_Type) == 1)
            Set_Machine_Upgrade(asset->Id, asset->current_Data, asset->upgrade_Type);
    }
}

void Player_Employ_DataSaver_Json::SetFirst_Time_Machine_Upgrade_Default(int id, upgrade_Type type,
                                                                         int value) {
    KeyText key;
    if (assetKey(*this, kFlag, id, type, key)) world().store().setInt(key, value);
}

int Player_Employ_DataSaver_Json::GetFirst_Time_Machine_Upgrade_Default(int id, upgrade_Type type) {
    KeyText key;
    // A missing flag and a key that cannot be built both read as 0. In the second case start still
    // puts the designed record in memory, but nothing is stored, and load and SaveData pass the
    // asset by.
    return assetKey(*this, kFlag, id, type, key) ? world().store().getInt(key, 0) : 0;
}

void Player_Employ_DataSaver_Json::Set_Machine_Upgrade(int Id, const Current_Data& LR, upgrade_Type type) {
    KeyText key;
    if (!assetKey(*this, kDocument, Id, type, key)) return;
    // document_ is shared by all writes, so its text is good only until the next call.
    upgrade_documents::writeDocument(LR, document_);
    world().store().setString(key, document_);
}

Current_Data Player_Employ_DataSaver_Json::Get_Machine_Upgrade(int Id, const Current_Data& LR,
                                                               upgrade_Type type) {
    KeyText key;
    if (!assetKey(*this, kDocument, Id, type, key)) return LR;
    return upgrade_documents::readOr(world().store(), key, LR,
                                     "Player_Employ_DataSaver_Json: " + gameObject().path());
}

Upgrades_Scriptables*
Player_Employ_DataSaver_Json::assetAt(const engine::AssetRef<Upgrades_Scriptables>& ref) {
    if (!ref)
        refs_.once(
            *this, "Player_Employ_DataSaver_Json.Player_Employ_Scriptables",
            "Player_Employ_DataSaver_Json.Player_Employ_Scriptables has an empty entry; it is skipped");
    // Null for an empty entry; the loops above test for it and go on with the next asset.
    return ref.get();
}
