// Storage racks: takes and the keeper's call, refills into slots, and the
// first-time tutorial hooks.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/presentation/log_capture.h"
#include "tests/game/supplies/supplies_fixture.h"

namespace {

using suppliestest::EventCount;

struct StorageRackTest : suppliestest::SuppliesFixture {};

// Use_Stock counts takes in itemSent and raises Stock_Used at the fourth, while a take that finds
// the rack empty raises it at once. In "tttftttt" the refill clears a count of three, so the four
// takes after it give one call. "ttt" from one item gives two, one for each take after the item is
// gone.
TEST_F(StorageRackTest, KeeperIsCalledAfterEveryFourthTakeAndOnATakeFromAnEmptyRack) {
    // t: a take, f: a refill of one item.
    struct Case {
        const char* ops;
        int stocked;
        int calls;
    } const cases[] = {
        {"ttt", 8, 0},     {"tttt", 8, 1}, {"tttttttt", 8, 2}, {"tttftttt", 8, 1},
        {"tttfttt", 8, 0}, {"t", 0, 1},    {"ttt", 1, 2},      {"tttt", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ops) + " from " + std::to_string(c.stocked));
        // Each case gets a rack of its own, so no count of takes carries over from the case
        // before.
        Storage_Racks& rack = makeRack(0, 8);
        stock(rack, c.stocked);
        EventCount calls(world.game.events.Stock_Used);
        for (const char* op = c.ops; *op; ++op) {
            if (*op == 't') {
                rack.Use_Stock(false);
            } else {
                rack.Fill_Rack(&world.createObject("Refill"));
                // A jump lands on its 30th frame. Without this wait the next take would meet an
                // item still in flight and get nothing, which would upset the count.
                frames(31);
            }
        }
        EXPECT_EQ(calls.count, c.calls);
        world.destroyImmediate(rack.gameObject());
    }
}

// Items leave in the reverse of the order they were stocked, and obj_Return keeps the last one
// handed out.
TEST_F(StorageRackTest, TakeGivesTheTopItemDetachedAndAnEmptyRackGivesNothing) {
    Storage_Racks& rack = makeRack(1, 8);
    std::vector<engine::GameObject*> items = stock(rack, 2);
    EXPECT_EQ(rack.Use_Stock(false), items[1]);
    EXPECT_EQ(items[1]->transform().parent(), nullptr);
    EXPECT_EQ(rack.Use_Stock(false), items[0]);
    EXPECT_EQ(rack.obj_Return, items[0]);
    EXPECT_EQ(rack.TotalProdutsAdded, 0);
    EXPECT_EQ(rack.Use_Stock(false), nullptr);
    // The third, empty take neither adds to the count of takes nor clears it.
    EXPECT_EQ(rack.itemSent, 2);
}

// TotalProdutsAdded rises when a refill sets out, but RackObjs gains the item only when it lands.
// While the two differ (3 against 2) a take is refused, even though two landed items lie below.
TEST_F(StorageRackTest, TakeWhileTheTopItemStillFliesInGivesNothing) {
    Storage_Racks& rack = makeRack(0, 8);
    stock(rack, 2);
    auto& flying = world.createObject("Flying");
    rack.Fill_Rack(&flying);
    EXPECT_EQ(rack.Use_Stock(true), nullptr);
    EXPECT_EQ(rack.TotalProdutsAdded, 3);
    EXPECT_EQ(rack.RackObjs.size(), 2u);
    frames(31);
    EXPECT_EQ(rack.Use_Stock(true), &flying);
}

TEST_F(StorageRackTest, RefillJumpsEachItemIntoTheNextSlotAndLandsItTurned) {
    Storage_Racks& rack = makeRack(0, 8);
    // With the parent turned by 30 degrees, an item merely turned 90 degrees relative to it would
    // end at 120 and fail the last check.
    rack.Product_Parent->setLocalEulerAngles({0, 30, 0});
    // A count above zero lets the first pass of the loop show that a refill clears it.
    rack.itemSent = 3;
    std::vector<engine::GameObject*> sent;
    for (int i = 0; i < 8; ++i) {
        auto& item = hidden("Item" + std::to_string(i));
        item.transform().setPosition({4, 0, 4});
        sent.push_back(&item);
        rack.Fill_Rack(&item);
        EXPECT_TRUE(item.activeSelf());
        EXPECT_EQ(rack.TotalProdutsAdded, i + 1);
        EXPECT_EQ(rack.itemSent, 0);
        // One frame between refills staggers the jumps, so item i lands i frames after item 0.
        world.step();
    }
    // A ninth has no slot; the count of takes is still cleared.
    auto& extra = hidden("Extra");
    rack.itemSent = 2;
    rack.Fill_Rack(&extra);
    // The item is switched on only when it gets a slot, so a refused one stays hidden.
    EXPECT_FALSE(extra.activeSelf());
    EXPECT_EQ(rack.TotalProdutsAdded, 8);
    EXPECT_EQ(rack.itemSent, 0);

    // The first item set out 8 frames ago; its 0.5 s jump ends on its 30th frame.
    frames(21);
    // 8 + 21 = 29 frames, one short of landing.
    EXPECT_EQ(rack.RackObjs.size(), 0u);
    world.step();
    ASSERT_EQ(rack.RackObjs.size(), 1u);
    // The last item set out seven frames after the first and so lands on frame 37; this runs to
    // frame 38.
    frames(8);
    // Landing order must match sending order, because a take hands out the item at the end of
    // RackObjs.
    ASSERT_EQ(rack.RackObjs, sent);
    for (size_t k = 0; k < sent.size(); ++k) {
        const engine::Transform& t = sent[k]->transform();
        EXPECT_EQ(t.parent(), rack.Product_Parent);
        const glm::vec3 d = t.position() - rack.ObjPos[k]->position();
        EXPECT_LT(glm::dot(d, d), 1e-8f) << "item " << k;
        EXPECT_LT(suppliestest::degreesBetween(t.rotation(), engine::Transform::fromEuler({0, 90, 0})),
                  0.01f);
    }
}

// A null item takes no slot, yet the call still clears the count of takes.
TEST_F(StorageRackTest, RefillWithoutAnItemLeavesTheSlotEmpty) {
    Storage_Racks& rack = makeRack(0, 8);
    rack.itemSent = 3;
    rack.Fill_Rack(nullptr);
    EXPECT_EQ(rack.TotalProdutsAdded, 0);
    EXPECT_EQ(rack.itemSent, 0);
}

// The count goes back to zero when the keeper is called rather than dropping by four: 6 becomes 0,
// not 2. Below four it is left as it was.
TEST_F(StorageRackTest, CheckNeedToFillCallsTheKeeperFromFourTakesOn) {
    const struct {
        int sent;
        int calls;
        int after;
    } cases[] = {{0, 0, 0}, {3, 0, 3}, {4, 1, 0}, {6, 1, 0}};
    Storage_Racks& rack = makeRack(0, 8);
    for (const auto& c : cases) {
        EventCount calls(world.game.events.Stock_Used);
        rack.itemSent = c.sent;
        rack.Check_Need_To_Fill();
        EXPECT_EQ(calls.count, c.calls) << c.sent;
        EXPECT_EQ(rack.itemSent, c.after) << c.sent;
    }
}

struct FirstTimeCase {
    int rackId;
    const char* key;
    const char* event;
};
// The stored key is the salon's number followed by `key`, and the event sent is `event` followed
// by the tutorial number just reached.
const FirstTimeCase kFirstTimeHooks[] = {
    {0, "KIT_Collected_For_1st_Time", "T_Kit_Colected_For_1st_Time"},
    {1, "Towel_Collected_For_1st_Time", "T_Towel_Collected_For_1st_Time"},
    {2, "Bottles_Collected_For_1st_Time", "T_Bottles_Collected_For_1st_Time"},
};

TEST_F(StorageRackTest, PlayersFirstTakeOfEachKindAdvancesTheTutorialOncePerSalon) {
    for (const FirstTimeCase& c : kFirstTimeHooks) {
        SCOPED_TRACE(c.key);
        // Emptying the store and the sent events lets each kind start unseen, with the tutorial at
        // 4 again.
        store.deleteAll();
        platform.analytics.clear();
        world.game.CustomAnaltyics_instance = &hidden("Analytics").addComponent<CustomAnaltyics>();
        store.setInt("CurrentTutorial_No", 4);
        Storage_Racks& rack = makeRack(c.rackId, 8);
        stock(rack, 8);

        rack.Use_Stock(false); // an employee's take never counts
        EXPECT_EQ(storedInt("CurrentTutorial_No"), 4);
        rack.Use_Stock(true);
        // The second take finds the key already stored, so the number stays at 5 and no second
        // event goes out.
        rack.Use_Stock(true);
        EXPECT_EQ(storedInt(std::string("0") + c.key), 1);
        EXPECT_EQ(storedInt("CurrentTutorial_No"), 5);
        EXPECT_EQ(designEvents(), std::vector<std::string>{std::string(c.event) + "5"});

        // The other salon keeps a key of its own.
        useEnvironment(1);
        rack.Use_Stock(true);
        // Back to the first salon, since the next kind's keys are expected under "0".
        useEnvironment(0);
        EXPECT_EQ(storedInt(std::string("1") + c.key), 1);
        EXPECT_EQ(storedInt("CurrentTutorial_No"), 6);
        EXPECT_EQ(designEvents(),
                  (std::vector<std::string>{std::string(c.event) + "5", std::string(c.event) + "6"}));

        // The other hooks are untouched.
        for (const FirstTimeCase& o : kFirstTimeHooks)
            if (o.rackId != c.rackId) EXPECT_EQ(storedInt(std::string("0") + o.key), 0) << o.key;
        world.destroyImmediate(rack.gameObject());
        world.destroyImmediate(CustomAnaltyics::instance(world)->gameObject());
    }
}

// With TutorialDone set, a player's take neither stores the key nor moves the tutorial number,
// which reads 0 because it was never written.
TEST_F(StorageRackTest, FirstTimeHooksWaitForNothingOnceTheTutorialIsDone) {
    store.setInt("TutorialDone", 1);
    Storage_Racks& rack = makeRack(0, 8);
    stock(rack, 2);
    rack.Use_Stock(true);
    EXPECT_FALSE(store.hasKey("0KIT_Collected_For_1st_Time"));
    EXPECT_EQ(storedInt("CurrentTutorial_No"), 0);
}

// The load refuses a rack without its keeper; one built in code calls nobody.
TEST_F(StorageRackTest, ActiveRackWithoutKeeperCallsNobody) {
    // makeRack already activates the rack once with a null KEEPER; switching it off and on repeats
    // the path that would call a keeper if it had one.
    Storage_Racks& rack = makeRack(0, 8);
    rack.gameObject().setActive(false);
    rack.gameObject().setActive(true);
    EXPECT_EQ(rack.KEEPER, nullptr);
}

} // namespace
