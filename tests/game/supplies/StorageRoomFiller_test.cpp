// The keeper's hands: one pool item per stay into the rack whose zone it is in.
#include <gtest/gtest.h>

#include "game/supplies/Item_Pool.h"
#include "game/supplies/StorageRoomFiller.h"
#include "tests/game/presentation/log_capture.h"
#include "tests/game/supplies/supplies_fixture.h"

namespace {

struct StorageRoomFillerTest : suppliestest::SuppliesFixture {
    StorageRoomFiller* filler = nullptr;
    std::vector<Item_Pool*> pools;

    void SetUp() override {
        SuppliesFixture::SetUp();
        filler = &world.createObject("Keeper").addComponent<StorageRoomFiller>();
        for (int type = 0; type < 3; ++type)
            pools.push_back(&makePool(type, 10));
        filler->itemPolsList = pools;
    }
    // A pool holding `size` ready items that may not grow.
    Item_Pool& makePool(int type, int size) {
        auto& o = hidden("Pool" + std::to_string(type));
        auto& pool = o.addComponent<Item_Pool>();
        pool.Item_canExpand = false;
        o.setActive(true);
        world.step(); // its own start makes no items (size 0); these are put in by hand
        for (int i = 0; i < size; ++i) {
            auto& item = world.createObject("Item", &o);
            item.setActive(false);
            pool.Item_List.push_back(&item);
        }
        return pool;
    }
};

TEST_F(StorageRoomFillerTest, FillsOneSlotPerStayFromThePoolOfTheRacksType) {
    Storage_Racks& rack = makeRack(1, 8);
    for (int i = 1; i <= 8; ++i) {
        filler->onTriggerStay(zoneOf(rack));
        ASSERT_EQ(rack.TotalProdutsAdded, i);
        EXPECT_TRUE(pools[1]->Item_List[static_cast<size_t>(i - 1)]->activeSelf());
    }
    filler->onTriggerStay(zoneOf(rack));
    EXPECT_EQ(rack.TotalProdutsAdded, 8);
    EXPECT_FALSE(pools[1]->Item_List[8]->activeSelf());
    EXPECT_FALSE(pools[0]->Item_List[0]->activeSelf());
    EXPECT_EQ(filler->rack, &rack);

    // Nobody takes until the last item has landed.
    suppliestest::Carrier player = makeCarrier(true); // one frame
    frames(28);
    stay(player, zoneOf(rack));
    EXPECT_EQ(player.stack->TotalProductsAdded, 0);
    world.step();
    stay(player, zoneOf(rack));
    EXPECT_EQ(player.stack->TotalProductsAdded, 1);
}

TEST_F(StorageRoomFillerTest, AnEmptyPoolThatMayNotGrowPutsNothingInTheRack) {
    Storage_Racks& rack = makeRack(2, 8);
    for (engine::GameObject* item : pools[2]->Item_List)
        item->setActive(true); // all out in stacks and chairs
    filler->onTriggerStay(zoneOf(rack));
    EXPECT_EQ(rack.TotalProdutsAdded, 0);
}

TEST_F(StorageRoomFillerTest, ARackTypeWithoutAPoolIsNotFilledAndSaysSoOnce) {
    Storage_Racks& rack = makeRack(3, 8);
    presentationtest::LogCapture log;
    filler->onTriggerStay(zoneOf(rack));
    filler->onTriggerStay(zoneOf(rack));
    EXPECT_EQ(rack.TotalProdutsAdded, 0);
    EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.mentions("StorageRoomFiller.itemPolsList"));
}

} // namespace
