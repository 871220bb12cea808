// What a row says beside its price: the levels bought out of the table's, and
// the next level's change from the value the game uses now to the one the
// level applies; at the last level only the count and "Max".
#include <gtest/gtest.h>

#include <string>

#include "tests/game/upgrades/upgrade_counter_fixture.h"

namespace countertest {
namespace {

using UpgradeRowTexts = UpgradeCounterFixture;

TEST_F(UpgradeRowTexts, EveryLevelOfARowShowsItsCountAndChangeUntilMax) {
    setTable(speed, {{"20", 5}, {"60", 6}, {"90", 7}});
    salon->setWallet("1000");
    open(playerPanel);
    enum class Step { Open, Buy, Video };
    struct Case {
        const char* name;
        Step step; // what brings the row to this level
        const char* level;
        const char* effect;
        const char* amount;
        bool coin;
    };
    const Case cases[] = {
        {"first level", Step::Open, "0 / 3", "Speed 4 to 5", "20", true},
        {"middle level, after a buy", Step::Buy, "1 / 3", "Speed 5 to 6", "60", true},
        {"last level, after a video", Step::Video, "2 / 3", "Speed 6 to 7", "90", true},
        {"every level bought", Step::Buy, "3 / 3", "", "Max", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.step == Step::Buy) {
            ASSERT_TRUE(speedRow().buy->click());
        }
        if (c.step == Step::Video) speedRow().button->RewardToGiven();
        EXPECT_EQ(speedRow().level->text, c.level);
        EXPECT_EQ(speedRow().effect->text, c.effect);
        EXPECT_EQ(speedRow().amount->text, c.amount);
        EXPECT_EQ(speedRow().coin->activeSelf(), c.coin);
    }
    EXPECT_EQ(store.getInt("0PlayerSpeed"), 7) << "the row's last change is the one applied";

    // Reopening a finished row, and a video granted past the end, keep it at the end.
    playerPanel.root->setActive(false);
    open(playerPanel);
    speedRow().button->RewardToGiven();
    EXPECT_EQ(speedRow().level->text, "3 / 3");
    EXPECT_EQ(speedRow().effect->text, "");
    EXPECT_EQ(speedRow().amount->text, "Max");
}

TEST_F(UpgradeRowTexts, EachKindNamesItsSettingWithTheStoredValueAndTheNextLevelsValue) {
    // Stored values other than the defaults: the rows read the ones in use.
    store.setInt("0PlayerSpeed", 3);
    store.setInt("0EmploySpeed", 1);
    open(playerPanel);
    open(staffPanel);
    struct Case {
        const char* name;
        const Row& row;
        const char* level;
        const char* effect;
        bool coin;
    };
    const Case cases[] = {
        {"player speed", speedRow(), "0 / 2", "Speed 3 to 5", true},
        {"player capacity", capacityRow(), "0 / 2", "Carry 2 to 3", true},
        {"profit reads as a factor", profitRow(), "0 / 1", "Profit x1 to x2", true},
        {"hiring, free", hireRow(), "0 / 3", "Staff 0 to 1", false},
        {"staff speed", staffSpeedRow(), "0 / 1", "Speed 1 to 3", true},
        {"staff capacity", staffPanel.rows[2], "0 / 1", "Carry 1 to 2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.row.level->text, c.level);
        EXPECT_EQ(c.row.effect->text, c.effect);
        EXPECT_EQ(c.row.coin->activeSelf(), c.coin);
    }
}

} // namespace
} // namespace countertest
