// Item pools: made at start, free items handed out first, growth when allowed.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/content_library.h"
#include "game/supplies/Item_Pool.h"
#include "tests/game/presentation/log_capture.h"
#include "tests/game/supplies/supplies_fixture.h"

namespace {

struct ItemPoolTest : suppliestest::SuppliesFixture {
    engine::ContentLibrary* library = nullptr;

    // A content folder with one supply item template, made for the test.
    void SetUp() override {
        SuppliesFixture::SetUp();
        std::string error;
        // A null result comes with the reason in error, which the assertion below prints. The
        // template has a position of its own, (0, 3, 0), so that a pool that fails to move its
        // items to its own origin is noticed.
        library =
            builder.addContent({{"templates/supplies/Kit.json",
                                 R"({"name": "Kit", "position": [0, 3, 0], "scale": [0.3, 0.3, 0.3]})"}},
                               &error);
        ASSERT_NE(library, nullptr) << error;
    }

    Item_Pool& makePool(int size, bool canExpand) {
        // The object stays inactive while the fields are filled in, because the pool makes its
        // items when it starts and needs template and size by then.
        auto& o = hidden("KitPool");
        // Off the world origin, so that an item at local zero is at the pool and not merely at the
        // world's centre.
        o.transform().setPosition({-3, 0, 0});
        auto& pool = o.addComponent<Item_Pool>();
        pool.Item_to_Spawn = engine::TemplateRef(library->findTemplate("supplies/Kit"));
        pool.Item_PoolSize = size;
        pool.Item_canExpand = canExpand;
        o.setActive(true);
        world.step();
        return pool;
    }
};

TEST_F(ItemPoolTest, StartMakesItsItemsInactiveUnderThePool) {
    Item_Pool& pool = makePool(5, true);
    ASSERT_EQ(pool.Item_List.size(), 5u);
    for (engine::GameObject* item : pool.Item_List) {
        EXPECT_EQ(item->name(), "Kit");
        EXPECT_FALSE(item->activeSelf());
        EXPECT_EQ(item->transform().parent(), &pool.transform());
        // The template's height of 3 must not survive: items rest exactly at the pool.
        EXPECT_EQ(item->transform().localPosition(), glm::vec3(0.0f));
    }
}

TEST_F(ItemPoolTest, HandsOutFreeItemsAndGrowsByOneWhenAllAreInUse) {
    Item_Pool& pool = makePool(5, true);
    std::vector<engine::GameObject*> given;
    for (int i = 0; i < 5; ++i) {
        // An item counts as free while it is inactive, so the caller has to activate what it gets;
        // otherwise the next call would find the same item again.
        engine::GameObject* item = pool.GetPooledObject();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item, pool.Item_List[static_cast<size_t>(i)]);
        item->setActive(true); // a rack puts it to use
        given.push_back(item);
    }
    // With all 5 in use each request adds one item, 5 to 6 and then to 7, and the new one is
    // inactive and under the pool like the first ones.
    for (int extra = 1; extra <= 2; ++extra) {
        engine::GameObject* item = pool.GetPooledObject();
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->activeSelf());
        EXPECT_EQ(item->transform().parent(), &pool.transform());
        EXPECT_EQ(pool.Item_List.size(), 5u + static_cast<size_t>(extra));
        item->setActive(true);
    }

    // A used-up item, deactivated wherever it is, is free again and comes home.
    auto& chairPile = world.createObject("Pile");
    chairPile.transform().setPosition({9, 1, 9});
    // Passing false keeps the local position, so the item really moves away to the pile.
    given[3]->transform().setParent(&chairPile.transform(), false);
    given[3]->setActive(false);
    // Item 3 is now the only inactive one among seven, so it is reused in place of an eighth being
    // made, and it is put back under the pool before it is handed out.
    EXPECT_EQ(pool.GetPooledObject(), given[3]);
    EXPECT_EQ(given[3]->transform().parent(), &pool.transform());
    EXPECT_EQ(given[3]->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(pool.Item_List.size(), 7u);
}

TEST_F(ItemPoolTest, APoolThatMayNotGrowRunsDry) {
    Item_Pool& pool = makePool(2, false);
    pool.GetPooledObject()->setActive(true);
    pool.GetPooledObject()->setActive(true);
    // Both items are active and growth is off, so callers of such a pool must be ready for null.
    EXPECT_EQ(pool.GetPooledObject(), nullptr);
    // Frees the items by deactivating them, which is enough for the next request to succeed.
    pool.ResetData();
    for (engine::GameObject* item : pool.Item_List)
        EXPECT_FALSE(item->activeSelf());
    EXPECT_NE(pool.GetPooledObject(), nullptr);
}

// The load refuses a pool without its template; one built in code makes nothing.
TEST_F(ItemPoolTest, WithoutATemplateItMakesNothing) {
    auto& o = hidden("EmptyPool");
    auto& pool = o.addComponent<Item_Pool>();
    // A size of 3 without a template still gives an empty list, and a request answers null.
    pool.Item_PoolSize = 3;
    o.setActive(true);
    world.step();
    EXPECT_TRUE(pool.Item_List.empty());
    EXPECT_EQ(pool.GetPooledObject(), nullptr);
}

} // namespace
