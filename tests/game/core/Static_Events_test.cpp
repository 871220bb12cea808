#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/core/Static_Events.h"

namespace {

// A customer waiting for a seat: on ChairFree it stops listening and tries again.
struct Waiter : engine::Component {
    int tries = 0;
    void listen() { Static_Events::ChairFree.add(this, &Waiter::onChairFree); }
    void onChairFree() {
        ++tries;
        Static_Events::ChairFree.remove(this, &Waiter::onChairFree);
    }
};

struct Counter : engine::Component {
    int calls = 0;
    void onStock() { ++calls; }
};

struct StaticEventsTest : ::testing::Test {
    engine::World world;
    void TearDown() override {
        Static_Events::ChairFree.clear();
        Static_Events::Stock_Used.clear();
    }
};

TEST_F(StaticEventsTest, EveryWaiterIsCalledEvenThoughEachRemovesItselfDuringTheRaise) {
    Waiter* waiters[3];
    for (auto*& w : waiters) {
        w = &world.createObject("Customer").addComponent<Waiter>();
        w->listen();
    }
    Static_Events::ChairFree.raise();
    for (auto* w : waiters)
        EXPECT_EQ(w->tries, 1);
    Static_Events::ChairFree.raise();
    for (auto* w : waiters)
        EXPECT_EQ(w->tries, 1);
    EXPECT_TRUE(Static_Events::ChairFree.empty());
}

TEST_F(StaticEventsTest, HandlerAddedTwiceIsCalledTwiceUntilRemovedTwice) {
    auto& c = world.createObject("Keeper").addComponent<Counter>();
    Static_Events::Stock_Used.add(&c, &Counter::onStock);
    Static_Events::Stock_Used.add(&c, &Counter::onStock);
    Static_Events::Stock_Used.raise();
    EXPECT_EQ(c.calls, 2);
    Static_Events::Stock_Used.remove(&c, &Counter::onStock);
    Static_Events::Stock_Used.raise();
    EXPECT_EQ(c.calls, 3);
    Static_Events::Stock_Used.remove(&c, &Counter::onStock);
    Static_Events::Stock_Used.remove(&c, &Counter::onStock); // absent: nothing happens
    Static_Events::Stock_Used.raise();
    EXPECT_EQ(c.calls, 3);
}

TEST_F(StaticEventsTest, RaisingWithoutHandlersOrWithADestroyedSubscriberIsHarmless) {
    Static_Events::KeeperIscoming.raise();
    auto& o = world.createObject("Keeper");
    auto& c = o.addComponent<Counter>();
    Static_Events::Stock_Used.add(&c, &Counter::onStock);
    world.destroy(o);
    world.step();
    Static_Events::Stock_Used.raise(); // the freed subscriber is skipped, not called
}

} // namespace
