// Leaving a salon empties everything the player carries.
#include <gtest/gtest.h>

#include "game/character/Character_Resrt_Properties.h"
#include "game/supplies/GarbageCollector_Dump.h"
#include "tests/game/presentation/log_capture.h"
#include "tests/game/supplies/supplies_fixture.h"

namespace {

using suppliestest::Carrier;

struct PlayerResetTest : suppliestest::SuppliesFixture {};

TEST_F(PlayerResetTest, ResetEmptiesTheStacksAndLowersTheArms) {
    prefs->Set_Player_Capacity(3);
    Storage_Racks& rack = makeRack(0, 8, 0.2f);
    stock(rack, 8);
    Carrier player = makeCarrier(true);
    const float start = player.stack->StackValue;
    stays(player, zoneOf(rack), 3);
    std::vector<engine::GameObject*> carried = player.stack->Products;
    world.step(); // items still jumping onto the stack

    player.owner->Current_Holding_Pizza = 2;
    player.owner->Pizza_StackValue = 0.6f;
    auto& trash = player.object->addComponent<GarbageCollector_Dump>();
    for (int i = 0; i < 5; ++i)
        trash.Garbage.push_back(&world.createObject("Piece", player.object));
    trash.TotalActivated_Garbage = 3;
    trash.Garbage.back()->setActive(true); // the spare piece is no business of the reset

    auto& reset = player.object->addComponent<Character_Resrt_Properties>();
    reset.pizzaCollector = player.owner;
    reset.GarbageCollector_Dump = &trash;
    reset.ResetData();

    EXPECT_EQ(player.owner->Current_Holding_Pizza, 0);
    EXPECT_EQ(player.owner->Pizza_StackValue, 0.0f);
    EXPECT_TRUE(player.stack->Products.empty());
    EXPECT_EQ(player.stack->TotalProductsAdded, 0);
    EXPECT_NEAR(player.stack->StackValue, start, 1e-5f);
    EXPECT_FALSE(player.full->activeSelf());
    EXPECT_FALSE(player.ik->ikActive);
    EXPECT_EQ(trash.TotalActivated_Garbage, 0);
    for (size_t i = 0; i + 1 < trash.Garbage.size(); ++i)
        EXPECT_FALSE(trash.Garbage[i]->activeSelf()) << i;
    EXPECT_TRUE(trash.Garbage.back()->activeSelf());

    // The supplies are free pool items again, and stay where the reset left them.
    for (engine::GameObject* item : carried) {
        EXPECT_FALSE(item->activeSelf());
        EXPECT_EQ(item->transform().parent(), nullptr);
    }
    const glm::vec3 left = carried[2]->transform().position();
    frames(30);
    EXPECT_EQ(carried[2]->transform().position(), left);
}

// The load refuses a reset without its stacks; one built in code skips them.
TEST_F(PlayerResetTest, MissingStacksAreSkipped) {
    auto& reset = world.createObject("Player").addComponent<Character_Resrt_Properties>();
    reset.ResetData();
    reset.ResetData();
    EXPECT_EQ(reset.pizzaCollector, nullptr);
}

} // namespace
