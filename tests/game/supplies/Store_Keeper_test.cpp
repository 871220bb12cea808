// The store keeper's walk: out along the route when supplies are used, back
// home after, the shutter following; and the refill of racks it passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/rigidbody.h"
#include "game/supplies/Item_Pool.h"
#include "game/supplies/Keeper_Shutter.h"
#include "game/supplies/StorageRoomFiller.h"
#include "game/supplies/Store_Keeper.h"
#include "tests/game/supplies/supplies_fixture.h"

namespace {

using suppliestest::EventCount;

// Distance over the floor; height is left out so that the agent's own y does not count.
float flatDistance(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The keeper is built with its fields set but left inactive, so each test can attach its counters
// first and then start the walk by activating it.
struct StoreKeeperTest : suppliestest::SuppliesFixture {
    Store_Keeper* keeper = nullptr;
    engine::NavAgent* agent = nullptr;
    engine::Animator* animator = nullptr;
    engine::Transform* door = nullptr;
    std::vector<glm::vec3> route{{-6, 0, 0}, {0, 0, 6}, {6, 0, 0}};
    const glm::vec3 home{0, 0, -8};

    void SetUp() override {
        SuppliesFixture::SetUp();
        auto& shutterObject = hidden("Shutter");
        auto& shutter = shutterObject.addComponent<Keeper_Shutter>();
        door = &world.createObject("Door", &shutterObject).transform();
        shutter.Shutter = &door->gameObject();
        // The shutter is awake before any keeper is, so it can hear the KeeperIscoming that the
        // keeper raises on activation.
        shutterObject.setActive(true);

        auto& o = hidden("Keeper");
        o.transform().setPosition(home);
        agent = &o.addComponent<engine::NavAgent>();
        agent->speed = 3.0f;
        animator = &o.addComponent<engine::Animator>();
        keeper = &o.addComponent<Store_Keeper>();
        keeper->agent = agent;
        keeper->animator = animator;
        auto& points = world.createObject("Route");
        for (glm::vec3 p : route) {
            auto& point = world.createObject("Point", &points);
            point.transform().setPosition(p);
            keeper->path.push_back(&point.transform());
        }
        // Home shares the parent of the route points but is not in `path`; the keeper heads for it
        // once CurrentPathIndex has run past the last point.
        auto& start = world.createObject("Home", &points);
        start.transform().setPosition(home);
        keeper->startingPoint = &start.transform();
    }

    glm::vec3 at() const { return keeper->transform().position(); }

    // Frames until the keeper is back (or the limit); records how close it came to each point.
    struct Walk {
        int frames = 0;
        std::vector<float> closest;
    };
    // Steps the world until `going` counts one more than at the call, so one counter can serve
    // several walks. It gives up after 2400 frames (40 s) without failing, so callers must check
    // the count themselves.
    Walk walkHome(const EventCount& going, int limit = 2400) {
        Walk w;
        w.closest.assign(route.size(), std::numeric_limits<float>::infinity());
        const int before = going.count;
        while (going.count == before && w.frames < limit) {
            world.step();
            ++w.frames;
            for (size_t i = 0; i < route.size(); ++i)
                w.closest[i] = std::min(w.closest[i], flatDistance(at(), route[i]));
        }
        return w;
    }
};

TEST_F(StoreKeeperTest, WalksTheRouteAndComesBackOpeningThenClosingTheShutter) {
    EventCount coming(world.game.events.KeeperIscoming), going(world.game.events.KeeperIsGoing);
    keeper->gameObject().setActive(true);
    // Activation alone sends the keeper out; no supplies have been used yet.
    EXPECT_EQ(coming.count, 1);
    EXPECT_FALSE(agent->isStopped);
    EXPECT_TRUE(animator->getBool("Walk"));
    EXPECT_EQ(agent->destination(), route[0]);
    frames(20);
    // A y scale of 0 is the open shutter and 1 the closed one; the 20 frames give it time to move.
    EXPECT_EQ(door->localScale().y, 0.0f);

    const Walk w = walkHome(going);
    ASSERT_EQ(going.count, 1) << "not home after " << w.frames << " frames";
    // Every point is headed for until within 1 of it, but the last is the
    // destination for one frame only.
    EXPECT_LE(w.closest[0], 1.05f);
    EXPECT_LE(w.closest[1], 1.05f);
    EXPECT_GT(w.closest[2], 1.5f);
    EXPECT_LE(flatDistance(at(), home), 1.0f);
    EXPECT_TRUE(agent->isStopped);
    EXPECT_FALSE(animator->getBool("Walk"));
    // The index is back at 0, so the next call starts from the first point.
    EXPECT_EQ(keeper->CurrentPathIndex, 0);
    EXPECT_EQ(coming.count, 1);
    frames(20);
    EXPECT_EQ(door->localScale().y, 1.0f);

    // Standing: supplies used send it out again.
    world.game.events.Stock_Used.raise();
    EXPECT_EQ(coming.count, 2);
    EXPECT_EQ(agent->destination(), route[0]);
    walkHome(going);
    EXPECT_EQ(going.count, 2);
}

TEST_F(StoreKeeperTest, SuppliesUsedOnTheWayHomeTurnItBackToTheSecondPoint) {
    EventCount coming(world.game.events.KeeperIscoming), going(world.game.events.KeeperIsGoing);
    keeper->gameObject().setActive(true);
    int guard = 0;
    // An index equal to the route's size (3) means that the points are done and home is the
    // destination. The guard ends the loop if the keeper never gets that far.
    while (keeper->CurrentPathIndex < static_cast<int>(route.size()) && guard++ < 2400)
        world.step();
    frames(10); // heading home
    ASSERT_EQ(agent->destination(), home);

    world.game.events.Stock_Used.raise();
    // The walk resumes at index 1, not 0, and KeeperIscoming is not raised again.
    EXPECT_EQ(keeper->CurrentPathIndex, 1);
    EXPECT_EQ(agent->destination(), route[1]);
    EXPECT_EQ(coming.count, 1) << "already out: the shutter is open";
    const Walk w = walkHome(going);
    EXPECT_EQ(going.count, 1);
    EXPECT_LE(w.closest[1], 1.05f);
}

// Unlike used supplies, a rack waking up restarts the route at index 0 and raises KeeperIscoming
// again, even with the keeper already out.
TEST_F(StoreKeeperTest, ARackBecomingActiveStartsTheWalkOverFromTheFirstPoint) {
    EventCount coming(world.game.events.KeeperIscoming);
    keeper->gameObject().setActive(true);
    int guard = 0;
    while (keeper->CurrentPathIndex < 2 && guard++ < 2400)
        world.step();
    ASSERT_EQ(keeper->CurrentPathIndex, 2);

    // Passing the keeper matters: makeRack sets KEEPER before activating the rack, and that
    // activation makes the call.
    makeRack(0, 8, 0.1f, {10, 0, 10}, keeper);
    EXPECT_EQ(coming.count, 2);
    EXPECT_EQ(keeper->CurrentPathIndex, 0);
    EXPECT_EQ(agent->destination(), route[0]);
}

TEST_F(StoreKeeperTest, SpeedBoostLastsTenSecondsAndGoesWithTheKeeper) {
    keeper->gameObject().setActive(true);
    EXPECT_FLOAT_EQ(agent->speed, 5.0f);
    // 590 frames are 9.83 s, just inside the boost; the 11 after them make 601, or 10.02 s, just
    // past it.
    frames(590);
    EXPECT_FLOAT_EQ(agent->speed, 5.0f);
    frames(11);
    EXPECT_FLOAT_EQ(agent->speed, 3.0f);

    // Leaving before the ten seconds are up takes the boost back too, so
    // switching salons back and forth never makes the keeper faster.
    for (int i = 0; i < 3; ++i) {
        // Each pass must go from 5 to 3 and back to 5. If switching off left the boost of 2 in
        // place, the second pass would read 7.
        keeper->gameObject().setActive(false);
        keeper->gameObject().setActive(true);
        EXPECT_FLOAT_EQ(agent->speed, 5.0f);
        frames(60);
    }
    keeper->gameObject().setActive(false);
    EXPECT_FLOAT_EQ(agent->speed, 3.0f);
}

// Direct calls do nothing while the keeper is inactive. The one KeeperIscoming counted comes from
// the activation, and Stock_Used after switching off adds none.
TEST_F(StoreKeeperTest, AnInactiveKeeperIgnoresCallsAndStopsListening) {
    EventCount coming(world.game.events.KeeperIscoming);
    keeper->Fill_It();
    keeper->Fill_Store();
    EXPECT_EQ(coming.count, 0);
    keeper->gameObject().setActive(true);
    keeper->gameObject().setActive(false);
    world.game.events.Stock_Used.raise();
    EXPECT_EQ(coming.count, 1);
}

TEST_F(StoreKeeperTest, RestocksTheRacksItWalksPast) {
    auto& keeperObject = keeper->gameObject();
    // With a body and a box on the keeper, the filler's stays come from walking through the rack's
    // zone, not from direct calls to onTriggerStay.
    keeperObject.addComponent<engine::Rigidbody>();
    keeperObject.addComponent<engine::BoxCollider>().size = {0.8f, 2.0f, 0.8f};
    auto& filler = keeperObject.addComponent<StorageRoomFiller>();
    auto& poolObject = world.createObject("KitPool");
    auto& pool = poolObject.addComponent<Item_Pool>();
    pool.Item_canExpand = false;
    world.step(); // its own start makes no items (size 0); these are put in by hand
    // Ten items for eight slots, so the rack's slots set the limit and not the pool.
    for (int i = 0; i < 10; ++i) {
        auto& item = world.createObject("Kit", &poolObject);
        item.setActive(false);
        pool.Item_List.push_back(&item);
    }
    // The list is indexed by rack type, so the rack of type 0 draws from this first pool.
    filler.itemPolsList = {&pool};
    // The rack stands on the first route point, which the keeper comes within about 1 of. Its
    // activation calls a keeper that is still inactive, so no walk starts yet.
    Storage_Racks& rack = makeRack(0, 8, 0.1f, route[0], keeper);

    EventCount going(world.game.events.KeeperIsGoing);
    keeperObject.setActive(true);
    walkHome(going);
    ASSERT_EQ(going.count, 1);
    EXPECT_EQ(rack.TotalProdutsAdded, 8);
    // Waits out a jump that may have begun late, since RackObjs counts landed items only.
    frames(31);
    EXPECT_EQ(rack.RackObjs.size(), 8u);
}

} // namespace
