/*
 * Runs a Player_Employ_DataSaver_Json in a small staged salon over a recording store and checks
 * which text lands under which key. A key starts with the salon's number and ends in the table's
 * place in the saver's list, so a table's position is part of its saved identity. The first frame
 * writes default documents and their flags where none exist, a load about a second later replaces
 * current_Data with the stored document, and SaveData or a purchase writes later changes. The
 * store outlives the salon, so dropping and reopening the salon stands for a restart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/upgrades/Capacity_Scriptable.h"
#include "game/upgrades/Player_Employ_DataSaver_Json.h"
#include "game/upgrades/Speed_Scriptable.h"
#include "game/upgrades/UpgradeDocuments.h"
#include "tests/game/presentation/log_capture.h"
#include "tests/game/upgrades/salon_fixture.h"

namespace {

using salontest::RecordingStore;
using salontest::Salon;
using Keys = std::vector<std::string>;

// Buys like the player and staff assets do: the level is applied, then the
// shared last step saves every table.
struct LevelUpAsset : Upgrades_Scriptables {
    // The increment must come first: the base Reward saves the documents from current_Data, so a
    // level raised after it would stay in memory and be missing from the store.
    void Reward(const engine::Component& asker) override {
        ++current_Data.currentUpgrade;
        Upgrades_Scriptables::Reward(asker);
    }
};

// currentUpgrade is left at its initial 0, which is why the default documents expected below start
// with level 0.
DefaultData table(std::vector<Upgrade_Data_Container> levels) {
    DefaultData d;
    d.upgrade_Data_Containers = std::move(levels);
    return d;
}

// The two literals join into one string. It is compared byte for byte, so it must follow the speed
// table of the fixture's constructor, with the same member order and no spaces.
constexpr const char* kSpeedDefaults =
    R"({"currentUpgrade":0,"upgrade_Data_Containers":[{"PriceToPurchase":"20","value_to_Increment_at_Reward":5},)"
    R"({"PriceToPurchase":"60","value_to_Increment_at_Reward":6}]})";

struct PlayerSaverTest : ::testing::Test {
    RecordingStore store;
    engine::LocalPlatform platform;
    Speed_Scriptable speed;
    Capacity_Scriptable capacity;
    std::unique_ptr<Salon> salon; // goes before the assets it lists

    // Only the design data is filled here. current_Data gets its table from the saver's first-run
    // step, as the first test checks.
    PlayerSaverTest() {
        speed.defaultData = table({{"20", 5}, {"60", 6}});
        capacity.defaultData = table({{"25", 3}});
    }

    // The salon is built on the first call and reused afterwards, so a second call with another
    // environment adds a second saver to the same world. After salon.reset() the next call builds
    // a fresh salon over the same store. The list is filled before place(), so the saver already
    // has its tables when it enters play.
    Player_Employ_DataSaver_Json& openSalon(std::vector<Upgrades_Scriptables*> assets, int environment = 0) {
        if (!salon) salon = std::make_unique<Salon>(store, platform.services());
        salon->use(environment);
        auto& o = salon->staged("Savers" + std::to_string(environment));
        auto& saver = o.addComponent<Player_Employ_DataSaver_Json>();
        for (Upgrades_Scriptables* a : assets)
            saver.Player_Employ_Scriptables.emplace_back(a);
        (environment == 0 ? salon->env0 : salon->env1)->Player_Employ_Json_Saver = &saver;
        salon->place(o);
        return saver;
    }
};

TEST_F(PlayerSaverTest, FirstRunWritesEachDefaultDocumentWithItsFlagAndReloadsItOneSecondLater) {
    openSalon({&speed, &capacity});
    salon->frames(1);

    EXPECT_EQ(store.getString("0Player_Employ_UpData10"), kSpeedDefaults);
    EXPECT_EQ(
        store.getString("0Player_Employ_UpData11"),
        R"({"currentUpgrade":0,"upgrade_Data_Containers":[{"PriceToPurchase":"25","value_to_Increment_at_Reward":3}]})");
    // One commit must hold both keys. A flag stored without its document would make the next start
    // skip the defaults and find nothing to load.
    EXPECT_EQ(
        store.commitsWith("0SetFirst_Time_Player_Employ_Upgrade_Default10"),
        (std::vector<Keys>{{"0Player_Employ_UpData10", "0SetFirst_Time_Player_Employ_Upgrade_Default10"}}))
        << "each flag lands with its document";
    EXPECT_EQ(store.getInt("0SetFirst_Time_Player_Employ_Upgrade_Default11"), 1);
    EXPECT_EQ(upgrade_documents::toDocument(speed.current_Data), kSpeedDefaults);

    // What is in memory now is replaced by the document at the delayed load.
    speed.current_Data.currentUpgrade = 7;
    // 0.9 s and then 0.2 s put the check on either side of the load: the 7 survives the first wait
    // and is gone after 1.1 s.
    salon->seconds(0.9);
    EXPECT_EQ(speed.current_Data.currentUpgrade, 7);
    salon->seconds(0.2);
    EXPECT_EQ(upgrade_documents::toDocument(speed.current_Data), kSpeedDefaults);

    // Counted after the delayed load, so a load that wrote the defaults again later would show up
    // as an extra commit.
    const size_t writes = store.commits.size();
    salon->seconds(2);
    EXPECT_EQ(store.commits.size(), writes) << "the defaults are written once";
}

// The flag from the first run makes the second start skip the defaults, and the load then replaces
// the whole table, not just the level. Level 2 of two rows therefore still means that nothing is
// left to buy, and the row priced 150 reaches neither memory nor the store.
TEST_F(PlayerSaverTest, RestartKeepsTheSavedTableEvenWhenTheDesignGainedLevels) {
    auto& saver = openSalon({&speed});
    salon->frames(1);
    speed.current_Data.currentUpgrade = 2; // every level bought
    saver.SaveData();
    salon.reset();

    Speed_Scriptable redesigned; // a later build with a third level
    redesigned.defaultData = table({{"20", 5}, {"60", 6}, {"150", 7}});
    openSalon({&redesigned});
    salon->seconds(1.1);
    EXPECT_EQ(redesigned.current_Data.currentUpgrade, 2);
    EXPECT_EQ(redesigned.current_Data.upgrade_Data_Containers.size(), 2u)
        << "the saved document carries its table";
    EXPECT_EQ(store.getString("0Player_Employ_UpData10").find("150"), std::string::npos);
}

// Both savers list the same asset, so its level in memory belongs to whichever salon loaded last.
// Salon 0 saves level 1, salon 1 starts with its own defaults and brings memory to 0, and
// reactivating salon 0 reads the 1 back from its own key.
TEST_F(PlayerSaverTest, EachSalonReloadsItsOwnLevelsWhenItBecomesActiveAgain) {
    auto& saver0 = openSalon({&speed}, 0);
    salon->frames(1);
    speed.current_Data.currentUpgrade = 1;
    saver0.SaveData();

    // Switch: salon 0 goes, salon 1 (listing the same asset) starts for the first time.
    saver0.gameObject().setActive(false);
    auto& saver1 = openSalon({&speed}, 1);
    salon->seconds(1.1);
    EXPECT_EQ(store.getString("1Player_Employ_UpData10"), kSpeedDefaults);
    EXPECT_EQ(speed.current_Data.currentUpgrade, 0) << "salon 1's own level";

    saver1.gameObject().setActive(false);
    // The current salon is chosen before the saver wakes, the same order as in openSalon.
    salon->use(0);
    saver0.gameObject().setActive(true);
    salon->seconds(1.1);
    EXPECT_EQ(speed.current_Data.currentUpgrade, 1) << "salon 0's level is back";
}

// Capacity joins the list after the frame that wrote defaults and flags, so it has no flag.
// SaveData must pass over it while still saving speed.
TEST_F(PlayerSaverTest, SaveWritesOnlyTablesWhoseFlagIsSet) {
    auto& saver = openSalon({&speed});
    salon->frames(1);
    saver.Player_Employ_Scriptables.emplace_back(&capacity); // listed after the first-run step
    saver.SaveData();
    EXPECT_TRUE(store.hasKey("0Player_Employ_UpData10"));
    EXPECT_FALSE(store.hasKey("0Player_Employ_UpData11"));
}

TEST_F(PlayerSaverTest, DamagedDocumentIsLoggedByKeyAndTheTableInMemoryStays) {
    // With the flag already set, the first-run step leaves the stored text alone. Without it, the
    // defaults would replace the damaged document before the load could meet it.
    store.setInt("0SetFirst_Time_Player_Employ_Upgrade_Default10", 1);
    store.setString("0Player_Employ_UpData10", "{\"currentUpgrade\":");
    speed.current_Data.currentUpgrade = 1;
    presentationtest::LogCapture log;
    openSalon({&speed});
    salon->seconds(1.1);
    EXPECT_EQ(speed.current_Data.currentUpgrade, 1);
    EXPECT_TRUE(log.mentions("0Player_Employ_UpData10")) << "the key names the damage";
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
}

// A number no double holds once stopped every start a second into play.
TEST_F(PlayerSaverTest, DocumentWithANumberBeyondADoubleIsLoggedByKeyAndPlayGoesOn) {
    store.setInt("0SetFirst_Time_Player_Employ_Upgrade_Default10", 1);
    // The largest double is about 1.8e308, so 1e400 is well-formed JSON whose value cannot be
    // represented.
    store.setString("0Player_Employ_UpData10", R"({"currentUpgrade":1e400,"upgrade_Data_Containers":[]})");
    speed.current_Data.currentUpgrade = 1;
    presentationtest::LogCapture log;
    openSalon({&speed});
    // Runs well beyond the load at one second, so the frames after the failure are exercised as
    // well.
    salon->seconds(2.5);
    EXPECT_EQ(speed.current_Data.currentUpgrade, 1);
    EXPECT_TRUE(log.mentions("0Player_Employ_UpData10")) << "the key names the damage";
    EXPECT_TRUE(log.mentions("number out of range"));
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
}

// The cases cover change left over (50 - 20 = 30), a free level that leaves the wallet at 10, and
// a wallet of exactly the price, which must be enough and leave 0.
TEST_F(PlayerSaverTest, BuyTakesThePriceAndSavesTheLevelInOneCommit) {
    struct Case {
        const char* price;
        const char* wallet;
        const char* after;
    } const cases[] = {{"20", "50", "30"}, {"0", "10", "10"}, {"50", "50", "0"}};
    for (const Case& c : cases) {
        salon.reset();
        store.deleteAll();
        store.setString("Currency", c.wallet);
        LevelUpAsset asset;
        asset.defaultData = table({{c.price, 5}, {"99", 6}});
        openSalon({&asset});
        salon->frames(1);
        // Forgets the commits of the first run, so the count below belongs to Buy alone.
        store.commits.clear();

        asset.Buy(*salon->gm);
        EXPECT_EQ(store.getString("Currency"), c.after) << c.price;
        EXPECT_EQ(salon->wallet->currentCurrency, c.after) << c.price;
        EXPECT_EQ(asset.current_Data.currentUpgrade, 1) << c.price;
        // Position 1 is right after the opening brace, so this also checks that the level is the
        // first member.
        EXPECT_EQ(store.getString("0Player_Employ_UpData10").find("\"currentUpgrade\":1"), 1u) << c.price;
        EXPECT_EQ(store.commits.size(), 1u) << c.price << ": wallet and level land together";
        // The asset ends with this pass, so the salon that lists it is taken down first.
        salon.reset();
    }
}

TEST_F(PlayerSaverTest, BuyWithNoLevelLeftChargesNothing) {
    store.setString("Currency", "100");
    LevelUpAsset asset;
    asset.defaultData = table({{"20", 5}});
    openSalon({&asset});
    salon->frames(1);
    // Level 1 in a table of one row is past the last index, 0. The wallet of 100 would cover the
    // price of 20, so the refusal can't come from a lack of cash.
    asset.current_Data.currentUpgrade = 1;
    presentationtest::LogCapture log;
    asset.Buy(*salon->gm);
    EXPECT_EQ(store.getString("Currency"), "100");
    EXPECT_EQ(asset.current_Data.currentUpgrade, 1);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
}

} // namespace
