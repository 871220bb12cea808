#include "game/upgrades/Machine_Upgrade_DataSaver_Json.h"

#include <string>

#include "engine/core/field_visitor.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/routine/delayed_fn.h"
#include "engine/save/save_store.h"
#include "game/core/Environment_Manager.h"
#include "game/core/KeyText.h"
#include "game/upgrades/Machines_Counter_Upgrade_System.h"
#include "game/upgrades/Machines_Counter_Upgrades_Base.h"
#include "game/upgrades/UpgradeDocuments.h"

namespace {

constexpr std::string_view kDocument = upgrade_documents::kStationDocument;
constexpr std::string_view kFlag = "SetFirst_Time_Machine_Upgrade_Default";

bool assetKey(const engine::Component& asker, std::string_view name, int id,
              Machines_Counterupgrade_Type type, KeyText& key) {
    return upgrade_documents::assetKey(asker, name, id, static_cast<int>(type), key);
}

// The station documents are keyed by the designed type, not the saved one.
Machines_Counterupgrade_Type keyType(const Machines_Counter_Upgrades_Base& asset) {
    return asset.default_data_To_SAVE.upgrade_Type;
}

} // namespace

void Machine_Upgrade_DataSaver_Json::visitFields(engine::FieldVisitor& v) {
    v.visit("Machine_Counter_Scriptables", Machine_Counter_Scriptables);
}

void Machine_Upgrade_DataSaver_Json::start() {
    // First run in this salon: each table's designed record becomes its document.
    for (auto& ref : Machine_Counter_Scriptables) {
        Machines_Counter_Upgrades_Base* asset = assetAt(ref);
        if (!asset || GetFirst_Time_Machine_Upgrade_Default(asset->Id, keyType(*asset)) != 0) continue;
        // A copy: paying a level in one salon never changes the designed table
        // that another salon's first run starts from.
        Data_To_SAVE record = asset->default_data_To_SAVE;
        auto batch = world().store().batch();
        SetFirst_Time_Machine_Upgrade_Default(asset->Id, keyType(*asset), 1);
        Set_Machine_Upgrade(asset->Id, record, keyType(*asset));
        asset->data_To_SAVE = std::move(record);
    }
}

void Machine_Upgrade_DataSaver_Json::onEnable() {
    // The documents are the current salon's: a salon left before the load
    // would read the other one's. Its next entry loads again.
    invoke([this] { JustChecking(); }, 0.5, engine::WhenInactive::Drop);
}

void Machine_Upgrade_DataSaver_Json::JustChecking() {
    for (auto& ref : Machine_Counter_Scriptables) {
        Machines_Counter_Upgrades_Base* asset = assetAt(ref);
        if (asset && GetFirst_Time_Machine_Upgrade_Default(asset->Id, keyType(*asset)) == 1)
            asset->data_To_SAVE = Get_Machine_Upgrade(asset->Id, asset->data_To_SAVE, keyType(*asset));
    }
    // A pad that came on the floor before the load showed the record it had then; from this frame it
    // shows the saved one (a half-paid bar, the next level, or no pad once all are bought).
    Environment_Manager* env = gameObject().getComponentInParent<Environment_Manager>();
    pads_.clear();
    (env ? env->gameObject() : gameObject()).getComponentsInChildren(pads_);
    for (Machines_Counter_Upgrade_System* pad : pads_)
        if (pad->machines_Counter_Upgrades && isListed(pad->machines_Counter_Upgrades.get()))
            pad->AssignValues();
    pads_.clear();
}

bool Machine_Upgrade_DataSaver_Json::isListed(const Machines_Counter_Upgrades_Base* asset) const {
    for (const auto& ref : Machine_Counter_Scriptables)
        if (ref.get() == asset) return true;
    return false;
}

void Machine_Upgrade_DataSaver_Json::SaveData() {
    // Joins the caller's batch when there is one (a pad's payment step).
    auto batch = world().store().batch();
    for (auto& ref : Machine_Counter_Scriptables) {
        Machines_Counter_Upgrades_Base* asset = assetAt(ref);
        if (asset && GetFirst_Time_Machine_Upgrade_Default(asset->Id, keyType(*asset)) == 1)
            Set_Machine_Upgrade(asset->Id, asset->data_To_SAVE, keyType(*asset));
    }
}

void Machine_Upgrade_DataSaver_Json::SetFirst_Time_Machine_Upgrade_Default(int id,
                                                                           Machines_Counterupgrade_Type type,
                                                                           int value) {
    KeyText key;
    if (assetKey(*this, kFlag, id, type, key)) world().store().setInt(key, value);
}

int Machine_Upgrade_DataSaver_Json::GetFirst_Time_Machine_Upgrade_Default(int id,
                                                                          Machines_Counterupgrade_Type type) {
    KeyText key;
    return assetKey(*this, kFlag, id, type, key) ? world().store().getInt(key, 0) : 0;
}

void Machine_Upgrade_DataSaver_Json::Set_Machine_Upgrade(int Id, const Data_To_SAVE& LR,
                                                         Machines_Counterupgrade_Type type) {
    KeyText key;
    if (!assetKey(*this, kDocument, Id, type, key)) return;
    upgrade_documents::writeDocument(LR, document_);
    world().store().setString(key, document_);
}

Data_To_SAVE Machine_Upgrade_DataSaver_Json::Get_Machine_Upgrade(int Id, const Data_To_SAVE& LR,
                                                                 Machines_Counterupgrade_Type type) {
    KeyText key;
    if (!assetKey(*this, kDocument, Id, type, key)) return LR;
    return upgrade_documents::readOr(world().store(), key, LR,
                                     "Machine_Upgrade_DataSaver_Json: " + gameObject().path());
}

Machines_Counter_Upgrades_Base*
Machine_Upgrade_DataSaver_Json::assetAt(const engine::AssetRef<Machines_Counter_Upgrades_Base>& ref) {
    if (!ref && !warnedMissingAsset_) {
        warnedMissingAsset_ = true;
        engine::logWarning(
            gameObject().path() +
            ": Machine_Upgrade_DataSaver_Json.Machine_Counter_Scriptables has an empty entry; it is "
            "skipped");
    }
    return ref.get();
}
