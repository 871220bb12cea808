/*
 * Runs the station saver inside a small test salon and checks what reaches the store and what
 * comes back from it. Opening a salon lists upgrade assets in the saver; the next frame writes the
 * designed tables on a first run, and about half a second later the saved documents are read back
 * into the assets. The store belongs to the fixture rather than to the salon, so closing one salon
 * and opening another acts as a restart. Tests that need the read-back must let more than that
 * half second pass.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/upgrades/Counter_Upgrade_Scriptable.h"
#include "game/upgrades/Machine_Upgrade_DataSaver_Json.h"
#include "game/upgrades/Packaging_Table_Upgrade_Scriptable.h"
#include "game/upgrades/UpgradeDocuments.h"
#include "tests/game/presentation/log_capture.h"
#include "tests/game/upgrades/salon_fixture.h"

namespace {

using salontest::RecordingStore;
using salontest::Salon;
using Keys = std::vector<std::string>;

Data_To_SAVE stationTable(Machines_Counterupgrade_Type type,
                          std::vector<Machines_Counter_Upgrade_Data_Container> levels) {
    Data_To_SAVE d;
    d.upgrade_Type = type;
    d.Machines_Counter_upgrade_Data_Containers = std::move(levels);
    return d;
}

// Compared as exact text, so field order and spacing count as well as the values. It must match
// the counter table built in the fixture's constructor.
constexpr const char* kCounterDefaults =
    R"({"currentUpgrade":0,"upgrade_Type":1,"Machines_Counter_upgrade_Data_Containers":[)"
    R"({"PriceToPurchase":30,"PricePaid":30,"value_to_Increment_at_Reward":3},)"
    R"({"PriceToPurchase":100,"PricePaid":100,"value_to_Increment_at_Reward":2}]})";

// The salon is declared last and so destroyed first, while the store, the platform and the assets
// it was given still exist.
struct StationSaverTest : ::testing::Test {
    RecordingStore store;
    engine::LocalPlatform platform;
    Counter_Upgrade_Scriptable counter;
    Packaging_Table_Upgrade_Scriptable packing;
    std::unique_ptr<Salon> salon;

    StationSaverTest() {
        counter.default_data_To_SAVE =
            stationTable(Machines_Counterupgrade_Type::Counter, {{30, 30, 3}, {100, 100, 2}});
        packing.Id = 2;
        packing.default_data_To_SAVE =
            stationTable(Machines_Counterupgrade_Type::PackingTable, {{200, 200, 3}});
    }

    Machine_Upgrade_DataSaver_Json& openSalon(std::vector<Machines_Counter_Upgrades_Base*> assets) {
        salon = std::make_unique<Salon>(store, platform.services());
        auto& o = salon->staged("StationSaver");
        auto& saver = o.addComponent<Machine_Upgrade_DataSaver_Json>();
        for (Machines_Counter_Upgrades_Base* a : assets)
            saver.Machine_Counter_Scriptables.emplace_back(a);
        // The saver is linked to the first environment even in the test that later switches to
        // salon 1.
        salon->env0->machine_Json_Saver = &saver;
        salon->place(o);
        return saver;
    }
};

TEST_F(StationSaverTest, FirstRunWritesEachDefaultDocumentWithItsFlagAndReloadsItHalfASecondLater) {
    openSalon({&counter, &packing});
    salon->frames(1);
    EXPECT_EQ(store.getString("0UpData11"), kCounterDefaults);
    EXPECT_EQ(store.commitsWith("0SetFirst_Time_Machine_Upgrade_Default11"),
              (std::vector<Keys>{{"0SetFirst_Time_Machine_Upgrade_Default11", "0UpData11"}}));
    EXPECT_EQ(store.getInt("0SetFirst_Time_Machine_Upgrade_Default22"), 1) << "Id 2, type 2";
    EXPECT_TRUE(store.hasKey("0UpData22"));

    // The 5 exists only in memory. It is still there after 0.4 s, and by 0.6 s the read-back has
    // replaced it with the saved 0.
    counter.data_To_SAVE.currentUpgrade = 5;
    salon->seconds(0.4);
    EXPECT_EQ(counter.data_To_SAVE.currentUpgrade, 5);
    salon->seconds(0.2);
    EXPECT_EQ(upgrade_documents::toDocument(counter.data_To_SAVE), kCounterDefaults);
}

TEST_F(StationSaverTest, PayingALevelNeverChangesTheDesignedTable) {
    auto& saver = openSalon({&counter});
    salon->frames(1);
    // The saved price goes from 30 to 20 while the design keeps 30, so the two records must not
    // share their level list.
    counter.data_To_SAVE.Machines_Counter_upgrade_Data_Containers[0].PricePaid -= 10;
    saver.SaveData();
    EXPECT_EQ(counter.default_data_To_SAVE.Machines_Counter_upgrade_Data_Containers[0].PricePaid, 30)
        << "another salon's first run starts from the designed price";
    EXPECT_NE(store.getString("0UpData11").find("\"PricePaid\":20"), std::string::npos);
}

TEST_F(StationSaverTest, PartialPaymentSurvivesARestart) {
    auto& saver = openSalon({&counter});
    salon->frames(1);
    counter.data_To_SAVE.Machines_Counter_upgrade_Data_Containers[0].PricePaid = 7;
    saver.SaveData();
    salon.reset();

    // A new asset has nothing of the first run in memory, and its design says 30, so the 7 can
    // only come from the store.
    Counter_Upgrade_Scriptable fresh;
    fresh.default_data_To_SAVE = counter.default_data_To_SAVE;
    openSalon({&fresh});
    salon->seconds(0.6);
    EXPECT_EQ(fresh.data_To_SAVE.Machines_Counter_upgrade_Data_Containers[0].PricePaid, 7);
    // The asset is local to this test and the salon is not, so the salon has to close before the
    // asset goes out of scope.
    salon.reset();
}

TEST_F(StationSaverTest, KeysTakeTheCurrentSalonAndTheDesignedType) {
    auto& saver = openSalon({&counter});
    // Switching before the first frame matters, because that frame is when the first run picks its
    // keys.
    salon->use(1);
    salon->frames(1);
    EXPECT_TRUE(store.hasKey("1UpData11"));
    EXPECT_FALSE(store.hasKey("0UpData11"));

    // The last digit of the key is the type. Taking it from the changed record would give
    // 1UpData10 and leave the saved document behind under 1UpData11.
    counter.data_To_SAVE.upgrade_Type = Machines_Counterupgrade_Type::PizzaMachine;
    saver.SaveData();
    EXPECT_FALSE(store.hasKey("1UpData10"));
    EXPECT_NE(store.getString("1UpData11").find("\"upgrade_Type\":0"), std::string::npos)
        << "the document holds the record as it is";
}

TEST_F(StationSaverTest, DamagedDocumentIsLoggedByKeyAndTheTableInMemoryStays) {
    // With the flag already set, the saver skips its first run and does not replace the damaged
    // text with the defaults.
    store.setInt("0SetFirst_Time_Machine_Upgrade_Default11", 1);
    store.setString("0UpData11", "not json");
    counter.data_To_SAVE = counter.default_data_To_SAVE;
    presentationtest::LogCapture log;
    openSalon({&counter});
    salon->seconds(0.6);
    EXPECT_EQ(upgrade_documents::toDocument(counter.data_To_SAVE), kCounterDefaults);
    EXPECT_TRUE(log.mentions("0UpData11"));
}

TEST_F(StationSaverTest, DocumentTooBigOrTooDeepIsLoggedByKeyAndPlayGoesOn) {
    // The first document is well-formed JSON, but its price is -1 followed by 400 zeros, far
    // outside the range of a double. The second nests 100000 arrays, which tests the parser's
    // depth handling.
    const std::string documents[] = {
        R"({"currentUpgrade":0,"upgrade_Type":1,"Machines_Counter_upgrade_Data_Containers":[)"
        R"({"PriceToPurchase":-1)" +
            std::string(400, '0') + R"(,"PricePaid":0,"value_to_Increment_at_Reward":3}]})",
        std::string(100000, '[') + std::string(100000, ']'),
    };
    for (const std::string& document : documents) {
        salon.reset();
        store.deleteAll();
        store.setInt("0SetFirst_Time_Machine_Upgrade_Default11", 1);
        store.setString("0UpData11", document);
        counter.data_To_SAVE = counter.default_data_To_SAVE;
        presentationtest::LogCapture log;
        openSalon({&counter});
        // Three times the read-back delay, so the single error expected below also shows that the
        // failure is not logged again on later frames.
        salon->seconds(1.5);
        EXPECT_EQ(upgrade_documents::toDocument(counter.data_To_SAVE), kCounterDefaults);
        EXPECT_TRUE(log.mentions("0UpData11"));
        EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
    }
}

} // namespace
