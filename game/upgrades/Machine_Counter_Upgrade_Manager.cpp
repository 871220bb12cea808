/*
 * Turns a station's current level into a working one. The four reward methods share a path:
 * currentLevel finds the level or stops the reward, grant stores its value and advances the table,
 * and station finds the component that is told to update itself. All but the pizza machine's also
 * set a per-salon marker between the last two steps. The order matters: the station is refreshed
 * only after the new value has been stored.
 */
#include "game/upgrades/Machine_Counter_Upgrade_Manager.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/save/save_store.h"
#include "game/core/Environment_Manager.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/core/SalonGame.h"
#include "game/core/Tags.h"
#include "game/customers/Table_Counter.h"
#include "game/stations/Car_Reception_Table_Pizza_reciver.h"
#include "game/stations/Packing_Table_Pizza_Drop.h"
#include "game/stations/Pizza_Machine.h"
#include "game/upgrades/Machines_Counter_Upgrade_System.h"
#include "game/upgrades/Machines_Counter_Upgrades_Base.h"

Machine_Counter_Upgrade_Manager* Machine_Counter_Upgrade_Manager::Current(const engine::Component& asker) {
    return Salon::get(asker, &Environment_Manager::Machine_Counter_Upgrade_Manager,
                      "Machine_Counter_Upgrade_Manager");
}

Machines_Counter_Upgrade_Data_Container*
Machine_Counter_Upgrade_Manager::currentLevel(Machines_Counter_Upgrade_System& sys, std::string_view reward) {
    Machines_Counter_Upgrades_Base* asset = sys.machines_Counter_Upgrades.get();
    if (!asset) {
        engine::logError("Machine_Counter_Upgrade_Manager." + std::string(reward) + ": " +
                         sys.gameObject().path() +
                         ": Machines_Counter_Upgrade_System.machines_Counter_Upgrades is not set");
        return nullptr;
    }
    Data_To_SAVE& record = asset->data_To_SAVE;
    const int level = record.currentUpgrade;
    // currentUpgrade equals the table size once every level is bought, so with 3 levels the
    // indexes 0 to 2 can be granted and 3 is refused.
    if (level < 0 || level >= static_cast<int>(record.Machines_Counter_upgrade_Data_Containers.size())) {
        engine::logError("Machine_Counter_Upgrade_Manager." + std::string(reward) + ": " +
                         sys.gameObject().path() + ": " + asset->assetName() + " has no level " +
                         std::to_string(level) + " to grant");
        return nullptr;
    }
    // Points into the record's own vector, so it holds only while that vector is not resized or
    // replaced.
    return &record.Machines_Counter_upgrade_Data_Containers[level];
}

// Call only after currentLevel has returned a level: the asset is dereferenced here without a
// check, and that range test is what keeps currentUpgrade from passing the table size.
void Machine_Counter_Upgrade_Manager::grant(Machines_Counter_Upgrade_System& sys,
                                            const Machines_Counter_Upgrade_Data_Container& level) {
    const int value = level.value_to_Increment_at_Reward;
    if (Player_Prefs_Manager* prefs =
            Salon::get(*this, &GameManager::Player_Prefs_Manager, "Player_Prefs_Manager"))
        prefs->Set_Machine_table_counter_reception(sys, value);
    // In a table of 3 levels, index 1 becomes 2, and 2 becomes 3, which currentLevel then refuses.
    ++sys.machines_Counter_Upgrades->data_To_SAVE.currentUpgrade;
}

template <class Station>
Station* Machine_Counter_Upgrade_Manager::station(Machines_Counter_Upgrade_System& sys,
                                                  std::string_view type) {
    // A missing object and a missing component both end in null. The level is already granted by
    // then, so only the immediate refresh is lost.
    Station* found = sys.ObjToUpgrade ? sys.ObjToUpgrade->getComponent<Station>() : nullptr;
    if (!found)
        engine::logWarning(sys.gameObject().path() +
                           ": Machines_Counter_Upgrade_System.ObjToUpgrade carries no " + std::string(type) +
                           "; the station reads its new level when it next becomes active");
    return found;
}

void Machine_Counter_Upgrade_Manager::markUpgradedOnce(std::string_view name) {
    int env = 0;
    // The key is built from the environment id, so without one no marker is written.
    if (!Player_Prefs_Manager::CurrentEnvironmentId(*this, env)) return;
    KeyText key = Player_Prefs_Manager::PerEnvironmentKey(env, name);
    // Writes only while the marker is 0, so later upgrades leave the stored value alone.
    if (world().store().getInt(key, 0) == 0) world().store().setInt(key, 1);
}

void Machine_Counter_Upgrade_Manager::Table_Upgrade_Reward(Machines_Counter_Upgrade_System& sys) {
    Machines_Counter_Upgrade_Data_Container* level = currentLevel(sys, "Table_Upgrade_Reward");
    if (!level) return;
    grant(sys, *level);
    // The first counter upgrade hires the cashier: the counter sees the marker.
    markUpgradedOnce(Tags::TableUpgrade_1stTime);
    if (Table_Counter* counter = station<Table_Counter>(sys, "Table_Counter")) counter->TableSpeed();
}

// The one reward that sets no marker: after the grant the machine only re-checks its capacity.
void Machine_Counter_Upgrade_Manager::PizzaMachine_Upgrade_Reward(Machines_Counter_Upgrade_System& sys) {
    Machines_Counter_Upgrade_Data_Container* level = currentLevel(sys, "PizzaMachine_Upgrade_Reward");
    if (!level) return;
    grant(sys, *level);
    if (Pizza_Machine* machine = station<Pizza_Machine>(sys, "Pizza_Machine"))
        machine->MachinecheckCapacity();
}

void Machine_Counter_Upgrade_Manager::Packaging_Table_Upgrade_Reward(Machines_Counter_Upgrade_System& sys) {
    Machines_Counter_Upgrade_Data_Container* level = currentLevel(sys, "Packaging_Table_Upgrade_Reward");
    if (!level) return;
    grant(sys, *level);
    markUpgradedOnce(Tags::Packaging_Table_Upgrade_1stTime);
    if (auto* table = station<Packing_Table_Pizza_Drop>(sys, "Packing_Table_Pizza_Drop"))
        table->Packageing_Table_Speed();
}

void Machine_Counter_Upgrade_Manager::Drive_Thru_Table_Upgrade_Reward(Machines_Counter_Upgrade_System& sys) {
    Machines_Counter_Upgrade_Data_Container* level = currentLevel(sys, "Drive_Thru_Table_Upgrade_Reward");
    if (!level) return;
    grant(sys, *level);
    // Deliberately the packing table's marker: the drive-thru reads that key.
    markUpgradedOnce(Tags::Packaging_Table_Upgrade_1stTime);
    if (auto* table = station<Car_Reception_Table_Pizza_reciver>(sys, "Car_Reception_Table_Pizza_reciver"))
        table->Drive_Thru_Table_Speed();
}
