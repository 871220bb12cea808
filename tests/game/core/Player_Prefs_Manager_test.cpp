/*
 * Pins down the exact store keys and defaults behind Player_Prefs_Manager, since saved games can
 * be found again only under the same text. Tests write through a setter and read the raw key, or
 * write the raw key and read through a getter, often switching the current environment in between.
 * Player, staff and lock-area keys start with the environment number; station keys do not, and
 * shift their type name instead.
 */
#include <gtest/gtest.h>

#include "game/customers/Chair_System.h"
#include "game/unlocking/Lock_Area.h"
#include "game/upgrades/Machines_Counter_Upgrade_System.h"
#include "game/upgrades/Machines_Counter_Upgrades_Base.h"
#include "tests/game/support/session_fixture.h"

namespace {

// Builds the small objects that the keys are derived from, in the world the session fixture
// provides.
struct PrefsTest : gametest::SessionFixture {
    Lock_Area& area(LokerType type, int id) {
        auto& a = world.createObject("Area").addComponent<Lock_Area>();
        a.LokerType = type;
        a.Id = id;
        return a;
    }
    // Makes an upgrade pad whose key parts, type and id, come from the asset linked to it.
    Machines_Counter_Upgrade_System& station(Machines_Counterupgrade_Type type, int assetId) {
        auto& asset = assets.emplace_back(std::make_unique<Machines_Counter_Upgrades_Base>());
        asset->Id = assetId;
        asset->data_To_SAVE.upgrade_Type = type;
        auto& pad = world.createObject("Pad").addComponent<Machines_Counter_Upgrade_System>();
        // The pad gets a plain pointer and the vector stays the owner. The asset is on the heap,
        // so the pointer holds when a later call makes the vector grow.
        pad.machines_Counter_Upgrades.reset(asset.get());
        return pad;
    }
    std::vector<std::unique_ptr<Machines_Counter_Upgrades_Base>> assets;
};

TEST_F(PrefsTest, FreshStoreReadsEveryDefault) {
    EXPECT_EQ(prefs->Get_Player_Speed(), 4);
    EXPECT_EQ(prefs->Get_Profit_Multipliar(), 1);
    EXPECT_EQ(prefs->Get_Player_Capacity(), 2);
    EXPECT_EQ(prefs->Get_Employ_Speed(), 2);
    EXPECT_EQ(prefs->Get_Employ_Number(), 0);
    EXPECT_EQ(prefs->Get_Employ_Capacity(), 1);
    auto& a = area(LokerType::CuttingChairs, 2);
    EXPECT_FALSE(prefs->check_Table_Availability(a));
    EXPECT_EQ(prefs->Get_Remaining_Price_Locker(a), 0);
    EXPECT_EQ(prefs->Get_Default_Price_Locker(a), 0);
    // One pad serves four getters: the key is absent, so the answer is the getter's own default, 5
    // for machines and 3 for the other three.
    auto& pad = station(Machines_Counterupgrade_Type::Counter, 0);
    EXPECT_EQ(prefs->Get_Machine_Upgrade(pad), 5);
    EXPECT_EQ(prefs->Get_Customer_Reception_Upgrade(pad), 3);
    EXPECT_EQ(prefs->Get_Packaging_Table_Upgrade(pad), 3);
    EXPECT_EQ(prefs->Get_Car_Reception_Upgrade(pad), 3);
    // Also proves that reading a default does not store it.
    EXPECT_EQ(store.entries().size(), 1u); // only the version key written at start
}

TEST_F(PrefsTest, SettersWritePerEnvironmentKeysLetterForLetter) {
    struct Case {
        void (*set)(Player_Prefs_Manager&, int);
        const char* name;
    };
    // Plain functions rather than member pointers: GCC's vptr sanitizer
    // misreads calls through member-function pointers.
    const Case cases[] = {
        {[](Player_Prefs_Manager& p, int v) { p.Set_Player_Speed(v); }, "PlayerSpeed"},
        {[](Player_Prefs_Manager& p, int v) { p.Set_Profit_Multipliar(v); }, "profitMultiplair"},
        {[](Player_Prefs_Manager& p, int v) { p.Set_Player_Capacity(v); }, "Maximum_CapacityTo_Hold_Pizza"},
        {[](Player_Prefs_Manager& p, int v) { p.Set_Employ_Speed(v); }, "EmploySpeed"},
        {[](Player_Prefs_Manager& p, int v) { p.Set_Employ_Number(v); }, "TotalEmploys"},
        {[](Player_Prefs_Manager& p, int v) { p.Set_Employ_Capacity(v); },
         "Maximum_Employ_CapacityTo_Hold_Pizza"},
    };
    // Each setter gets its own pair of numbers, 10 and 11 for the first, 20 and 21 for the next,
    // so a value written under another setter's key or for the other environment shows up.
    int value = 10;
    for (const Case& c : cases) {
        useEnvironment(0);
        c.set(*prefs, value);
        useEnvironment(1);
        c.set(*prefs, value + 1);
        // The default of -1 is never written here, so a misspelt key cannot pass.
        EXPECT_EQ(store.getInt(std::string("0") + c.name, -1), value) << c.name;
        EXPECT_EQ(store.getInt(std::string("1") + c.name, -1), value + 1) << c.name;
        value += 10;
    }
    // The same getter returns 10 and then 11, which shows that the environment is looked up at
    // each call and not remembered.
    useEnvironment(0);
    EXPECT_EQ(prefs->Get_Player_Speed(), 10);
    useEnvironment(1);
    EXPECT_EQ(prefs->Get_Player_Speed(), 11);
}

TEST_F(PrefsTest, LockAreaKeysCarryEnvironmentKindAndId) {
    auto& a = area(LokerType::CuttingChairs, 2);
    prefs->SetTableAvailable(a, 1);
    prefs->set_Remaining_Price_Locker(a, 35);
    prefs->set_Default_Price_Locker(a, 1);
    EXPECT_EQ(store.getInt("0CuttingChairs2"), 1);
    EXPECT_EQ(store.getInt("0Remaining_PriceCuttingChairs2"), 35);
    EXPECT_EQ(store.getInt("0DefaultPriceCuttingChairs2"), 1);
    EXPECT_TRUE(prefs->check_Table_Availability(a));
    // The same area now leads to 1CuttingChairs2, which nobody wrote, so a purchase in one
    // environment does not count in the other.
    useEnvironment(1);
    EXPECT_FALSE(prefs->check_Table_Availability(a));
    prefs->SetTableAvailable(area(LokerType::StorageRoom, 1), 1);
    EXPECT_EQ(store.getInt("1StorageRoom1"), 1);
}

TEST_F(PrefsTest, OnlyStateOneCountsAsBought) {
    auto& a = area(LokerType::counter, 1);
    auto& chairObject = world.createObject("Chair");
    auto& chair = chairObject.addComponent<Chair_System>();
    chair.currentChairLockArea = &a;
    // 2 and -1 are there to rule out a test for non-zero. The 1 comes last and stays stored for
    // the check after the loop.
    for (int state : {0, 2, -1, 1}) {
        store.setInt("0counter1", state);
        EXPECT_EQ(prefs->check_Table_Availability(a), state == 1) << state;
        EXPECT_EQ(prefs->Check_Unlock_Chairs(chair), state == 1) << state;
    }
    // A chair without a lock area counts as locked, even though the area it had is stored as
    // bought.
    chair.currentChairLockArea = nullptr;
    EXPECT_FALSE(prefs->Check_Unlock_Chairs(chair));
}

TEST_F(PrefsTest, StationKeysShiftByEnvironmentAndFallBackToTheBareNumber) {
    struct Case {
        int env;
        Machines_Counterupgrade_Type type;
        int id;
        const char* key;
    };
    // In environment 1 the type moves on by one: Counter is stored as PackingTable, and
    // PackingTable as Drive_thru_Table. Drive_thru_Table has no successor, so its bare number 4 is
    // used and joined to the id, giving 40 for id 0 and 412 for id 12.
    const Case cases[] = {
        {0, Machines_Counterupgrade_Type::PizzaMachine, 0, "PizzaMachine0"},
        {0, Machines_Counterupgrade_Type::Counter, 0, "Counter0"},
        {0, Machines_Counterupgrade_Type::Drive_thru_Table, 3, "Drive_thru_Table3"},
        {1, Machines_Counterupgrade_Type::Counter, 0, "PackingTable0"},
        {1, Machines_Counterupgrade_Type::PackingTable, 2, "Drive_thru_Table2"},
        {1, Machines_Counterupgrade_Type::Drive_thru_Table, 0, "40"},
        {1, Machines_Counterupgrade_Type::Drive_thru_Table, 12, "412"},
    };
    for (const Case& c : cases) {
        useEnvironment(c.env);
        auto& pad = station(c.type, c.id);
        prefs->Set_Machine_table_counter_reception(pad, 2);
        EXPECT_TRUE(store.hasKey(c.key)) << c.key;
        EXPECT_EQ(prefs->Get_Customer_Reception_Upgrade(pad), 2) << c.key;
        // Leaves no level behind, so each case can find only what it wrote itself.
        store.deleteKey(c.key);
    }
}

// Both stations lead to PackingTable0, so a level saved for one is read by the other. The stored 1
// differs from the default of 3, which proves the sharing.
TEST_F(PrefsTest, EnvironmentOnesCounterSharesTheTextOfEnvironmentZerosPackingTable) {
    useEnvironment(1);
    auto& counter1 = station(Machines_Counterupgrade_Type::Counter, 0);
    prefs->Set_Machine_table_counter_reception(counter1, 1);
    useEnvironment(0);
    auto& packing0 = station(Machines_Counterupgrade_Type::PackingTable, 0);
    EXPECT_EQ(prefs->Get_Packaging_Table_Upgrade(packing0), 1);
}

TEST_F(PrefsTest, NoCurrentEnvironmentReadsDefaultsAndWritesNothing) {
    gm->current_Environment_Manager = nullptr;
    // Compared with a count taken beforehand, because the session's start has already written the
    // version key.
    size_t before = store.entries().size();
    EXPECT_EQ(prefs->Get_Player_Speed(), 4);
    // Without a current environment there is no number to begin the key with, so the write is
    // dropped, as is the lock area's below.
    prefs->Set_Player_Speed(9);
    prefs->SetTableAvailable(area(LokerType::counter, 1), 1);
    EXPECT_EQ(store.entries().size(), before);
}

TEST_F(PrefsTest, StartWritesTheVersionKeyOnlyWhenAbsent) {
    EXPECT_EQ(store.getInt("GameVersion1"), 1);
    // 7 differs from the 1 that the start writes, so an overwrite by the second call would be
    // seen.
    store.setInt("GameVersion1", 7);
    gm->Game_Setting.ResetGameSetting(store);
    EXPECT_EQ(store.getInt("GameVersion1"), 7);
}

} // namespace
