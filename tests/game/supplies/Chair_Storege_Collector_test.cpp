/*
 * Checks a chair's supply store from filling to use, together with the desk's list of chairs that
 * need filling. Items received stack upwards and take the chair off that list; each service
 * removes the top item, and the last removal lists the chair again. Items jump to their place over
 * a short time, so tests of the resting position let time pass first, while one test removes an
 * item in mid-jump. The last test covers the tutorial steps and design events that a player's
 * drops set off.
 */
#include <gtest/gtest.h>

#include "engine/save/save_store.h"
#include "tests/game/customers/chair_fixture.h"

namespace {

using chairtest::ChairSetup;

struct SupplyStoreTest : chairtest::ChairFixture {};

// Each item lands at the height reached before it was added: with a step of 0.25 the three rest at
// 0, 0.25 and 0.5, and StackValue ends at 0.75. Count, list and height change at once, before the
// jumps finish.
TEST_F(SupplyStoreTest, DroppedItemsPileUpAndTheChairLeavesTheFillQueue) {
    auto& p = addChair();
    p.store->LandingRotation = {0, 90, 0};
    seatCustomer(p);
    ASSERT_EQ(listed(desk->Chairs_To_Fill, p.chair), 1);
    ASSERT_TRUE(p.itemIcon->gameObject().activeSelf());

    std::vector<engine::GameObject*> kits;
    for (int i = 0; i < 3; ++i) {
        auto& kit = world.createObject("Kit");
        kit.transform().setPosition({4, 1, 4});
        p.store->Recieve(&kit, 0.25f, false);
        kits.push_back(&kit);
        if (i == 0) {
            // Checked after the first item only, because one item is enough to take the chair off
            // the list and hide its icon; the store need not be full.
            EXPECT_EQ(listed(desk->Chairs_To_Fill, p.chair), 0) << "delisted on the first item";
            EXPECT_FALSE(p.itemIcon->gameObject().activeSelf());
        }
    }
    EXPECT_EQ(p.store->TotalProductsAdded, 3);
    EXPECT_EQ(p.store->items, kits);
    EXPECT_FLOAT_EQ(p.store->StackValue, 0.75f);
    seconds(0.4); // the jumps land
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(kits[i]->transform().parent(), p.store->Product_parent);
        const glm::vec3 at = kits[i]->transform().localPosition();
        EXPECT_NEAR(at.y, 0.25f * i, 1e-4f) << "item " << i;
        EXPECT_NEAR(at.x, 0.0f, 1e-4f);
        EXPECT_LT(glm::length(kits[i]->transform().localEulerAngles() - glm::vec3(0, 90, 0)), 0.01f);
    }
}

// Removal runs from the top down, so kits[2] goes first and the count equals i after each call.
// The chair must stay unlisted at 2 and 1 and appear exactly once at 0.
TEST_F(SupplyStoreTest, ServicesUseTheTopItemAndTheEmptyStoreIsListedOnceMore) {
    auto& p = addChair();
    for (int i = 0; i < 3; ++i)
        dropItem(p, false);
    seconds(0.4);
    ASSERT_EQ(listed(desk->Chairs_To_Fill, p.chair), 0);
    std::vector<engine::GameObject*> kits = p.store->items;

    for (int i = 2; i >= 0; --i) {
        p.store->Remove_it();
        EXPECT_FALSE(kits[i]->activeSelf()) << "back in its pool";
        EXPECT_EQ(kits[i]->transform().localRotation(), glm::quat(1, 0, 0, 0));
        EXPECT_EQ(p.store->TotalProductsAdded, i);
        EXPECT_EQ(listed(desk->Chairs_To_Fill, p.chair), i == 0 ? 1 : 0);
    }
    EXPECT_FLOAT_EQ(p.store->StackValue, 0.0f);
    p.store->Remove_it();
    EXPECT_EQ(listed(desk->Chairs_To_Fill, p.chair), 1)
        << "an empty store costs nothing and is not listed twice";
}

// Three frames are 0.05 s, well inside the jump. A jump left running would go on moving an item
// that is already back in its pool.
TEST_F(SupplyStoreTest, ItemUsedWhileStillLandingStopsFlying) {
    auto& p = addChair();
    engine::GameObject& kit = dropItem(p);
    frames(3);
    p.store->Remove_it();
    EXPECT_FALSE(tweens.isTweening(kit.transform()));
}

// The same chair is used in both salons, so a second step can only come from the current
// environment. A towel gives step 1 in salon 0 and step 2 in salon 1; a kit stays at 1.
TEST_F(SupplyStoreTest, PlayersFirstDropOfEachTypeAdvancesTheTutorial) {
    // Kits are counted once for the whole game, towels and bottles once per salon.
    const struct {
        int type;
        const char* key;
        bool perEnvironment;
        const char* event;
    } cases[] = {{0, "Kit_Drop_For_1st_Time", false, "T_Kit_Drop_At_Cutting_Chair_for_1st_Time"},
                 {1, "Towel_Drop_For_1st_Time", true, "T_Towel_Drop_For_1st_Time"},
                 {2, "Bottles_Drop_For_1st_Time", true, "T_Bottle_Drop_For_1st_Time"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        store.deleteAll();
        platform.analytics.clear();
        // The other salon gets the same tutorial object, so drops made there advance the same
        // counter.
        env1->fTUETutorial = tutorial;
        auto& p = addChair({.kind = c.type});

        dropItem(p, false);
        EXPECT_EQ(store.getInt(Tags::CurrentTutorial_No), 0) << "an employee's drop never counts";
        dropItem(p, true);
        dropItem(p, true);
        EXPECT_EQ(store.getInt(Tags::CurrentTutorial_No), 1) << "the first drop, once";
        EXPECT_EQ(store.getInt(c.perEnvironment ? std::string("0") + c.key : std::string(c.key)), 1);

        useEnvironment(1);
        dropItem(p, true);
        EXPECT_EQ(store.getInt(Tags::CurrentTutorial_No), c.perEnvironment ? 2 : 1) << "in the other salon";
        // Back to salon 0, as the next case builds its chair and reads its "0" key there.
        useEnvironment(0);
        // Each event name ends in the tutorial number reached by that drop, so the towel's two
        // events end in 1 and 2.
        std::vector<std::string> sent{std::string(c.event) + "1"};
        if (c.perEnvironment) sent.push_back(std::string(c.event) + "2");
        EXPECT_EQ(designEvents(), sent);
    }
}

} // namespace
