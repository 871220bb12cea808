/*
 * Pins down how an event treats its handlers when one removes itself during a raise, is added
 * twice, is absent or belongs to a destroyed object. Two small components act as subscribers and
 * count their calls, which the tests compare after each raise.
 */
#include <gtest/gtest.h>

#include "game/core/SalonGame.h"
#include "game/core/Static_Events.h"
#include "tests/game/support/game_world.h"

namespace {

// A customer waiting for a seat: on ChairFree it stops listening and tries again.
struct Waiter : engine::Component {
    int tries = 0;
    void listen() { Salon::events(*this)->ChairFree.add(this, &Waiter::onChairFree); }
    // Runs inside the raise, so the handler list shrinks while it is being worked through. With
    // three waiters, a plain index walk over the live list would call the first, skip the second,
    // which has moved into its place, and call the third.
    void onChairFree() {
        ++tries;
        Salon::events(*this)->ChairFree.remove(this, &Waiter::onChairFree);
    }
};

struct Counter : engine::Component {
    int calls = 0;
    void onStock() { ++calls; }
};

struct StaticEventsTest : ::testing::Test {
    gametest::GameWorld world;
};

TEST_F(StaticEventsTest, EveryWaiterIsCalledEvenThoughEachRemovesItselfDuringTheRaise) {
    Waiter* waiters[3];
    for (auto*& w : waiters) {
        w = &world.createObject("Customer").addComponent<Waiter>();
        w->listen();
    }
    world.game.events.ChairFree.raise();
    for (auto* w : waiters)
        EXPECT_EQ(w->tries, 1);
    world.game.events.ChairFree.raise();
    for (auto* w : waiters)
        EXPECT_EQ(w->tries, 1);
    EXPECT_TRUE(world.game.events.ChairFree.empty());
}

TEST_F(StaticEventsTest, HandlerAddedTwiceIsCalledTwiceUntilRemovedTwice) {
    auto& c = world.createObject("Keeper").addComponent<Counter>();
    world.game.events.Stock_Used.add(&c, &Counter::onStock);
    world.game.events.Stock_Used.add(&c, &Counter::onStock);
    world.game.events.Stock_Used.raise();
    EXPECT_EQ(c.calls, 2);
    // One remove takes off one of the two registrations, so the next raise adds a single call: 2 +
    // 1 = 3.
    world.game.events.Stock_Used.remove(&c, &Counter::onStock);
    world.game.events.Stock_Used.raise();
    EXPECT_EQ(c.calls, 3);
    world.game.events.Stock_Used.remove(&c, &Counter::onStock);
    world.game.events.Stock_Used.remove(&c, &Counter::onStock); // absent: nothing happens
    world.game.events.Stock_Used.raise();
    EXPECT_EQ(c.calls, 3);
}

TEST_F(StaticEventsTest, RaisingWithoutHandlersOrWithADestroyedSubscriberIsHarmless) {
    world.game.events.KeeperIscoming.raise();
    auto& o = world.createObject("Keeper");
    auto& c = o.addComponent<Counter>();
    world.game.events.Stock_Used.add(&c, &Counter::onStock);
    world.destroy(o);
    // The step lets the destruction take effect before the raise; c must not be used from here on.
    world.step();
    world.game.events.Stock_Used.raise(); // the freed subscriber is skipped, not called
}

} // namespace
