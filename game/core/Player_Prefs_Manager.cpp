/*
 * Turns game objects and names into save-store keys and reads or writes integers under them. Lock
 * areas and plain names get keys that begin with the environment number, while stations get a name
 * picked from an enum. The instance methods first ask for the current environment; without one,
 * reads give their default and writes do nothing. The static key builders take the number from the
 * caller instead.
 */
#include "game/core/Player_Prefs_Manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/save/save_store.h"
#include "game/core/Environment_Manager.h"
#include "game/core/SalonGame.h"
#include "game/customers/Chair_System.h"
#include "game/unlocking/Lock_Area.h"
#include "game/upgrades/Machines_Counter_Upgrade_System.h"
#include "game/upgrades/Machines_Counter_Upgrades_Base.h"

namespace {

// A value outside the enum gives an empty name, so the key is then formed from its other parts
// alone.
std::string_view memberName(LokerType type) {
    int i = static_cast<int>(type);
    using Names = engine::EnumNames<LokerType>;
    return i >= 0 && i < Names::count ? Names::names[i] : std::string_view{};
}

} // namespace

// On false, id is left untouched, so a caller can preset its own fallback.
bool Player_Prefs_Manager::CurrentEnvironmentId(const engine::Component& asker, int& id) {
    Environment_Manager* env = Salon::of(asker);
    if (!env) return false;
    id = env->environment_ID;
    return true;
}

// No separator is written: environment 1 and the name "Cash" give "1Cash".
KeyText Player_Prefs_Manager::PerEnvironmentKey(int environmentId, std::string_view name) {
    KeyText key;
    key.add(environmentId).add(name);
    return key;
}

// Must match what lockAreaKey builds with an empty middle, or state written through one is not
// found through the other.
KeyText Player_Prefs_Manager::LockAreaStateKey(int environmentId, LokerType type, int id) {
    KeyText key;
    key.add(environmentId).add(memberName(type)).add(id);
    return key;
}

// For environment 1 and id 4 the key is "1Remaining_Price", the type's name, then "4".
KeyText Player_Prefs_Manager::LockAreaRemainingPriceKey(int environmentId, LokerType type, int id) {
    KeyText key;
    key.add(environmentId).add("Remaining_Price").add(memberName(type)).add(id);
    return key;
}

KeyText Player_Prefs_Manager::LockAreaPriceMarkerKey(int environmentId, LokerType type, int id) {
    KeyText key;
    key.add(environmentId).add("DefaultPrice").add(memberName(type)).add(id);
    return key;
}

// The environment number is added to the type's value rather than written in front. Environment 1
// with a type of value 2 takes the name at index 3, followed by the asset id. Reordering the enum
// would therefore change which stored upgrades are found.
KeyText Player_Prefs_Manager::StationUpgradeKey(int environmentId, Machines_Counterupgrade_Type type,
                                                int assetId) {
    using Names = engine::EnumNames<Machines_Counterupgrade_Type>;
    int shifted = environmentId + static_cast<int>(type);
    KeyText key;
    // A sum beyond the last name is written as a number, so a key is still formed.
    if (shifted >= 0 && shifted < Names::count)
        key.add(Names::names[shifted]);
    else
        key.add(shifted);
    key.add(assetId);
    return key;
}

engine::SaveStore& Player_Prefs_Manager::store() const {
    return world().store();
}

// The default serves both cases: no current environment, and a key not yet stored.
int Player_Prefs_Manager::readEnv(std::string_view name, int defaultValue) const {
    int env = 0;
    if (!CurrentEnvironmentId(*this, env)) return defaultValue;
    return store().getInt(PerEnvironmentKey(env, name), defaultValue);
}

void Player_Prefs_Manager::writeEnv(std::string_view name, int value) {
    int env = 0;
    if (!CurrentEnvironmentId(*this, env)) return;
    store().setInt(PerEnvironmentKey(env, name), value);
}

// Builds the key for the area under the current environment. On false the key is left as it was
// and must not be used.
bool Player_Prefs_Manager::lockAreaKey(const Lock_Area& area, std::string_view middle,
                                       std::string_view accessor, KeyText& key) const {
    int env = 0;
    if (!CurrentEnvironmentId(*this, env)) return false;
    // Emptied first because add() appends, and the caller's key may already hold text.
    key = KeyText();
    key.add(env).add(middle).add(memberName(area.LokerType)).add(area.Id);
    return true;
}

bool Player_Prefs_Manager::check_Table_Availability(const Lock_Area& lockAreas) const {
    KeyText key;
    // The key is filled by the left operand before the right one reads it. Only a stored 1 counts
    // as available.
    return lockAreaKey(lockAreas, "", "check_Table_Availability", key) && store().getInt(key, 0) == 1;
}

void Player_Prefs_Manager::SetTableAvailable(const Lock_Area& lockAreas, int value) {
    KeyText key;
    if (lockAreaKey(lockAreas, "", "SetTableAvailable", key)) store().setInt(key, value);
}

// A chair has no state of its own; it is unlocked exactly when its linked lock area is.
bool Player_Prefs_Manager::Check_Unlock_Chairs(const Chair_System& chair_System) const {
    // A chair whose area handler has not linked it yet counts as locked.
    if (!chair_System.currentChairLockArea) return false;
    return check_Table_Availability(*chair_System.currentChairLockArea);
}

// Zero can mean a stored zero, a price never stored, or no current environment; the result does
// not tell them apart.
int Player_Prefs_Manager::Get_Remaining_Price_Locker(const Lock_Area& lockAreas) const {
    KeyText key;
    return lockAreaKey(lockAreas, "Remaining_Price", "Get_Remaining_Price_Locker", key)
               ? store().getInt(key, 0)
               : 0;
}

void Player_Prefs_Manager::set_Remaining_Price_Locker(const Lock_Area& lockAreas, int value) {
    KeyText key;
    if (lockAreaKey(lockAreas, "Remaining_Price", "set_Remaining_Price_Locker", key))
        store().setInt(key, value);
}

int Player_Prefs_Manager::Get_Default_Price_Locker(const Lock_Area& lockAreas) const {
    KeyText key;
    return lockAreaKey(lockAreas, "DefaultPrice", "Get_Default_Price_Locker", key) ? store().getInt(key, 0)
                                                                                   : 0;
}

void Player_Prefs_Manager::set_Default_Price_Locker(const Lock_Area& lockAreas, int value) {
    KeyText key;
    if (lockAreaKey(lockAreas, "DefaultPrice", "set_Default_Price_Locker", key)) store().setInt(key, value);
}

// Fails without an environment or without an upgrade asset, since the key needs the asset's type
// and id.
bool Player_Prefs_Manager::stationKey(const Machines_Counter_Upgrade_System& system,
                                      std::string_view accessor, KeyText& key) const {
    int env = 0;
    if (!CurrentEnvironmentId(*this, env)) return false;
    const Machines_Counter_Upgrades_Base* asset = system.machines_Counter_Upgrades.get();
    if (!asset) {
        engine::logError(std::string("Player_Prefs_Manager.") + std::string(accessor) + ": " +
                         system.gameObject().path() +
                         ": Machines_Counter_Upgrade_System.machines_Counter_Upgrades is not set");
        return false;
    }
    key = StationUpgradeKey(env, asset->data_To_SAVE.upgrade_Type, asset->Id);
    return true;
}

// Shared by the four station getters, which differ only in their default and the name used in the
// error message.
int Player_Prefs_Manager::readStation(const Machines_Counter_Upgrade_System& system, int defaultValue,
                                      std::string_view accessor) const {
    KeyText key;
    return stationKey(system, accessor, key) ? store().getInt(key, defaultValue) : defaultValue;
}

int Player_Prefs_Manager::Get_Machine_Upgrade(const Machines_Counter_Upgrade_System& upgrade_System) const {
    // A machine with nothing stored reads as 5, where the other three kinds of station read as 3.
    return readStation(upgrade_System, 5, "Get_Machine_Upgrade");
}
int Player_Prefs_Manager::Get_Customer_Reception_Upgrade(
    const Machines_Counter_Upgrade_System& upgrade_System) const {
    return readStation(upgrade_System, 3, "Get_Customer_Reception_Upgrade");
}
int Player_Prefs_Manager::Get_Packaging_Table_Upgrade(
    const Machines_Counter_Upgrade_System& upgrade_System) const {
    return readStation(upgrade_System, 3, "Get_Packaging_Table_Upgrade");
}
int Player_Prefs_Manager::Get_Car_Reception_Upgrade(
    const Machines_Counter_Upgrade_System& upgrade_System) const {
    return readStation(upgrade_System, 3, "Get_Car_Reception_Upgrade");
}

// One setter serves all four getters, because the station's asset, not the method called,
// determines the key.
void Player_Prefs_Manager::Set_Machine_table_counter_reception(
    const Machines_Counter_Upgrade_System& upgrade_System, int value) {
    KeyText key;
    if (stationKey(upgrade_System, "Set_Machine_table_counter_reception", key)) store().setInt(key, value);
}
