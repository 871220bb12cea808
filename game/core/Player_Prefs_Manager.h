#pragma once
// Typed accessors of the progress values several subsystems share, and the
// key forms of the settings store. Keys are formed at each call from the
// current environment's number, so the two salons keep separate progress.
#include <string_view>

#include "engine/core/component.h"
#include "game/core/KeyText.h"
#include "game/unlocking/LokerType.h"
#include "game/upgrades/Machines_Counterupgrade_Type.h"

namespace engine {
class SaveStore;
}
class Lock_Area;
class Chair_System;
class Machines_Counter_Upgrade_System;

class Player_Prefs_Manager : public engine::Component {
public:
    // Global key of the current environment number.
    std::string_view current_Environment = "current_Environment";

    static constexpr std::string_view Player_Speed = "PlayerSpeed";
    static constexpr std::string_view Player_profitMultiplair = "profitMultiplair";
    static constexpr std::string_view Player_Maximum_CapacityTo_Hold_Pizza = "Maximum_CapacityTo_Hold_Pizza";
    static constexpr std::string_view Employ_Maximum_CapacityTo_Hold_Pizza =
        "Maximum_Employ_CapacityTo_Hold_Pizza";
    static constexpr std::string_view Employ_Speed = "EmploySpeed";
    static constexpr std::string_view Employ_Total = "TotalEmploys";

    int Get_Player_Speed() const { return readEnv(Player_Speed, 4); }
    void Set_Player_Speed(int value) { writeEnv(Player_Speed, value); }
    int Get_Profit_Multipliar() const { return readEnv(Player_profitMultiplair, 1); }
    void Set_Profit_Multipliar(int value) { writeEnv(Player_profitMultiplair, value); }
    int Get_Player_Capacity() const { return readEnv(Player_Maximum_CapacityTo_Hold_Pizza, 2); }
    void Set_Player_Capacity(int value) { writeEnv(Player_Maximum_CapacityTo_Hold_Pizza, value); }
    int Get_Employ_Speed() const { return readEnv(Employ_Speed, 2); }
    void Set_Employ_Speed(int value) { writeEnv(Employ_Speed, value); }
    int Get_Employ_Number() const { return readEnv(Employ_Total, 0); }
    void Set_Employ_Number(int value) { writeEnv(Employ_Total, value); }
    int Get_Employ_Capacity() const { return readEnv(Employ_Maximum_CapacityTo_Hold_Pizza, 1); }
    void Set_Employ_Capacity(int value) { writeEnv(Employ_Maximum_CapacityTo_Hold_Pizza, value); }

    // Lock areas: bought exactly when the state is 1.
    bool check_Table_Availability(const Lock_Area& lockAreas) const;
    void SetTableAvailable(const Lock_Area& lockAreas, int value);
    bool Check_Unlock_Chairs(const Chair_System& chair_System) const;
    int Get_Remaining_Price_Locker(const Lock_Area& lockAreas) const;
    void set_Remaining_Price_Locker(const Lock_Area& lockAreas, int value);
    int Get_Default_Price_Locker(const Lock_Area& lockAreas) const;
    void set_Default_Price_Locker(const Lock_Area& lockAreas, int value);

    // Station upgrade levels; the four reads differ only in their defaults.
    int Get_Machine_Upgrade(const Machines_Counter_Upgrade_System& upgrade_System) const;
    int Get_Customer_Reception_Upgrade(const Machines_Counter_Upgrade_System& upgrade_System) const;
    int Get_Packaging_Table_Upgrade(const Machines_Counter_Upgrade_System& upgrade_System) const;
    int Get_Car_Reception_Upgrade(const Machines_Counter_Upgrade_System& upgrade_System) const;
    void Set_Machine_table_counter_reception(const Machines_Counter_Upgrade_System& upgrade_System,
                                             int value);

    // The environment number of the asker's current salon; false (logged once
    // by the salon doorway) when none is current, since no key can be formed.
    static bool CurrentEnvironmentId(const engine::Component& asker, int& id);
    // Key forms.
    static KeyText PerEnvironmentKey(int environmentId, std::string_view name);
    static KeyText LockAreaStateKey(int environmentId, LokerType type, int id);
    static KeyText LockAreaRemainingPriceKey(int environmentId, LokerType type, int id);
    static KeyText LockAreaPriceMarkerKey(int environmentId, LokerType type, int id);
    // The member of Machines_Counterupgrade_Type whose value is the environment
    // number plus the station type, then the asset id; the bare number when no
    // member has that value.
    static KeyText StationUpgradeKey(int environmentId, Machines_Counterupgrade_Type type, int assetId);

private:
    int readEnv(std::string_view name, int defaultValue) const;
    void writeEnv(std::string_view name, int value);
    bool lockAreaKey(const Lock_Area& area, std::string_view middle, std::string_view accessor,
                     KeyText& key) const;
    bool stationKey(const Machines_Counter_Upgrade_System& system, std::string_view accessor,
                    KeyText& key) const;
    int readStation(const Machines_Counter_Upgrade_System& system, int defaultValue,
                    std::string_view accessor) const;
    engine::SaveStore& store() const;
};
