// The carrying state: capacity from the store, and the links to the stack.
#include <gtest/gtest.h>

#include "tests/game/supplies/supplies_fixture.h"

namespace {

using suppliestest::Carrier;

struct PizzaCollectorTest : suppliestest::SuppliesFixture {};

TEST_F(PizzaCollectorTest, StartReadsTheCapacityOfPlayerOrEmployeesAndLinksTheStack) {
    prefs->Set_Player_Capacity(6);
    prefs->Set_Employ_Capacity(3);
    useEnvironment(1); // the other salon keeps its own values: the defaults here
    Carrier player = makeCarrier(true);
    Carrier employee = makeCarrier(false);
    EXPECT_EQ(player.owner->Maximum_CapacityTo_Hold_Pizza, 2);
    EXPECT_EQ(employee.owner->Maximum_CapacityTo_Hold_Pizza, 1);

    useEnvironment(0);
    // Switching the environment does not change a capacity already read; it takes this call to
    // fetch the values stored for the current one.
    player.owner->CheckCapacity();
    employee.owner->CheckCapacity();
    EXPECT_EQ(player.owner->Maximum_CapacityTo_Hold_Pizza, 6);
    EXPECT_EQ(employee.owner->Maximum_CapacityTo_Hold_Pizza, 3);

    // The stack reaches its owner, the full sign and the hand control through these links, so they
    // must be set before the first item is taken.
    for (Carrier* c : {&player, &employee}) {
        EXPECT_EQ(c->stack->pizzacollector, c->owner);
        EXPECT_EQ(c->stack->Max_Canvas, c->full);
        EXPECT_EQ(c->stack->iKControl, c->ik);
    }
}

TEST_F(PizzaCollectorTest, CheckCapacityReplacesAPowerUpBonus) {
    Carrier player = makeCarrier(true);
    player.owner->Maximum_CapacityTo_Hold_Pizza += 10;
    // The stored capacity overwrites the field: 2 plus the bonus of 10 is 12, and the call brings
    // it back to 2, not to a sum. A bonus still running has to be added again afterwards.
    player.owner->CheckCapacity();
    EXPECT_EQ(player.owner->Maximum_CapacityTo_Hold_Pizza, 2);
}

} // namespace
