// The packing table hands the player one box per physics step up to its box
// capacity, never to a player carrying hair (supplies do not matter), and
// gives nothing once its boxes are gone.
#include <gtest/gtest.h>

#include <vector>

#include "game/core/EnvironmentSwitcher.h"
#include "game/supplies/GarbageCollector_Dump.h"
#include "game/supplies/Player_Employ_Storage_Collecter.h"
#include "game/tutorial/FTUETutorial.h"
#include "tests/game/stations/product_corner_fixture.h"

namespace stationtest {
namespace {

struct PackingTable : ProductCornerFixture {
    engine::GameObject& fullSign() { return at("Player/Full"); }
};

// The hand-out is paused at two of three boxes so the sign can be seen off just below the limit
// and on at it. The table starts with 40 boxes, so 38 and then 37 must remain.
TEST_F(PackingTable, OneBoxAStepUpToCapacityThenTheFullSignAndNothingMore) {
    open(false);
    boxes->MaximumCapacity_to_Hold_Box = 3;
    playerTo("PackingTable/PickUp");
    // The condition is tested between frames, so the wait can stop at exactly 2 only because a
    // frame never hands over more than one box.
    ASSERT_TRUE(runUntil([&] { return boxes->current_Holding_Box == 2; }, 1.0));
    playerAway();
    frames(2);
    ASSERT_EQ(boxes->current_Holding_Box, 2);
    ASSERT_EQ(packing->BoxList.size(), 38u);
    EXPECT_FALSE(fullSign().activeSelf());

    playerTo("PackingTable/PickUp");
    const int64_t start = steps();
    ASSERT_TRUE(runUntil([&] { return boxes->current_Holding_Box == 3; }, 1.0));
    // The bound is counted in physics steps, not frames, since boxes are handed out by the step.
    // Two leaves room for the step that first notices the player in the zone.
    EXPECT_LE(steps() - start, 2) << "taken on the first step in the zone";
    EXPECT_TRUE(fullSign().activeSelf());
    run(1.0);
    EXPECT_EQ(boxes->current_Holding_Box, 3) << "full: standing on takes nothing";
    EXPECT_EQ(boxes->BoxList.size(), 3u);
    EXPECT_EQ(packing->BoxList.size(), 37u);
    // Each box sits one step above the last in the player's hands.
    EXPECT_NEAR(boxes->Box_Stack_Value, 3 * 0.11f, 1e-5f);
    // Box_Stack_Value is the height for the next box, so after three boxes it is 0.33 while the
    // third box itself sits at 0.22.
    EXPECT_NEAR(boxes->BoxList[2]->transform().localPosition().y, 2 * 0.11f, 1e-4f);
    EXPECT_EQ(boxes->BoxList[2]->transform().parent(), &at("Player/Stack").transform());
    EXPECT_EQ(store.getInt("Box_Collected_for_1st_time", 0), 0) << "the tutorial is over: no hook";
}

// Capacity 40 is above the 37 steps that 45 frames contain, so the limit can't cut the count short
// and hide the pace.
TEST_F(PackingTable, BoxesComeOneAPhysicsStep) {
    open(false);
    boxes->MaximumCapacity_to_Hold_Box = 40;
    playerTo("PackingTable/PickUp");
    int last = 0;
    int64_t lastStep = steps();
    for (int frame = 0; frame < 45; ++frame) {
        world.step();
        const int now = boxes->current_Holding_Box;
        // Frames and physics steps don't line up: some frames run no step, and those must bring no
        // box. Comparing with the steps really run holds for both kinds of frame.
        EXPECT_LE(now - last, static_cast<int>(steps() - lastStep)) << "frame " << frame;
        last = now;
        lastStep = steps();
    }
    EXPECT_GE(last, 35) << "about one a step for 45 frames (37 steps)";
}

// Only the counters are set, with no real hair or supplies behind them, because the counters are
// what decides here. Half a second is about 25 steps, plenty for a box to arrive if one were
// allowed.
TEST_F(PackingTable, HairInHandTakesNoBoxSuppliesDo) {
    open(false);
    auto& trash = comp<GarbageCollector_Dump>("Player");
    trash.TotalActivated_Garbage = 3;
    playerTo("PackingTable/PickUp");
    run(0.5);
    EXPECT_EQ(boxes->current_Holding_Box, 0);

    trash.TotalActivated_Garbage = 0;
    comp<Player_Employ_Storage_Collecter>("Player").TotalProductsAdded = 2;
    run(0.5);
    EXPECT_EQ(boxes->current_Holding_Box, boxes->MaximumCapacity_to_Hold_Box);
    comp<Player_Employ_Storage_Collecter>("Player").TotalProductsAdded = 0;
}

// With room for 100, only the table's own stock can stop the flow. Two seconds give about 100
// steps for 40 boxes, and the second wait shows that the table is not refilled.
TEST_F(PackingTable, FortyBoxesAndNoMoreForTheRun) {
    open(false);
    boxes->MaximumCapacity_to_Hold_Box = 100;
    playerTo("PackingTable/PickUp");
    run(2.0);
    EXPECT_EQ(boxes->current_Holding_Box, 40);
    EXPECT_TRUE(packing->BoxList.empty());
    // The table's stack height drops by 0.11 for each box given, from 0 to -4.4. The looser
    // tolerance allows for rounding over 40 subtractions.
    EXPECT_NEAR(packing->BoxStackValue, -40 * 0.11f, 1e-3f);
    run(2.0);
    EXPECT_EQ(boxes->current_Holding_Box, 40);
}

TEST_F(PackingTable, TheFirstBoxTakenDroppedAndSoldDuringTheTutorialAreCheckpoints) {
    open(true, false);
    // Salon 1 has no steps of its own: enough plain ones that these checkpoints do not end it.
    comp<FTUETutorial>("Env1/Tutorial").tutorialData.resize(20);
    at(kCorner).setActive(true);
    run(0.1);
    // The checkpoints are counted from the number read here, after the corner has run, rather than
    // from the 11 that open() stores.
    const int step = store.getInt("CurrentTutorial_No", 0);
    takeBoxes(1);
    EXPECT_EQ(store.getInt("Box_Collected_for_1st_time", 0), 1);
    EXPECT_EQ(store.getInt("CurrentTutorial_No", 0), step + 1);
    takeBoxes(1);
    EXPECT_EQ(store.getInt("CurrentTutorial_No", 0), step + 1) << "the second box is no checkpoint";

    boxes->MaximumCapacity_to_Hold_Box = 2;
    playerTo("DriveThru/Stand");
    frames(3);
    EXPECT_EQ(store.getInt("Box_Drop_for_1st_time", 0), 1);
    EXPECT_EQ(store.getInt("CurrentTutorial_No", 0), step + 2) << "two boxes dropped, one checkpoint";
    // The sale needs a car to drive up and be served, hence the long limit of 30 seconds. The wait
    // ends as soon as the key is set.
    ASSERT_TRUE(runUntil([&] { return store.getInt("Serving_Box_For_1st_Time", 0) == 1; }, 30.0));
    EXPECT_EQ(store.getInt("CurrentTutorial_No", 0), step + 3);
    EXPECT_EQ(store.getInt("TutorialDone", 0), 0);
}

} // namespace
} // namespace stationtest

namespace stationtest {
namespace {

TEST_F(PackingTable, LeavingTheSalonEmptiesTheBoxStackAndHidesItsBoxes) {
    open(false);
    takeBoxes(2);
    // A copy is needed, since the switch empties the player's own list and the boxes could not be
    // checked afterwards.
    std::vector<engine::GameObject*> held = boxes->BoxList;
    ASSERT_EQ(held.size(), 2u);
    comp<EnvironmentSwitcher>("HUD").SwitchEnvironment(0);
    frames(2);
    EXPECT_EQ(boxes->current_Holding_Box, 0);
    EXPECT_TRUE(boxes->BoxList.empty());
    EXPECT_FLOAT_EQ(boxes->Box_Stack_Value, 0.0f);
    for (engine::GameObject* box : held)
        EXPECT_FALSE(box->activeInHierarchy()) << "a box of salon 1 in the player's hands in salon 0";
}

} // namespace
} // namespace stationtest
