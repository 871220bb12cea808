// The navmesh follows the furniture: solid static colliders coming and going
// rebuild the surface by themselves, once per burst, only where they are.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "engine/physics/rigidbody.h"
#include "tests/engine/navigation/nav_fixture.h"

namespace {

using navtest::flatDistance;
using navtest::NavFixture;

class NavRebuildTest : public NavFixture {
protected:
    bool walkable(glm::vec3 p) {
        glm::vec3 on;
        return surface->samplePosition(p, 3.0f, on) && flatDistance(on, p) < 0.05f;
    }
    // A box of furniture under `parent` (the environment by default), its
    // fields set before it joins the world as a scene's would be; `shown`
    // false keeps it hidden, as an area's is until it is bought.
    engine::GameObject& furniture(std::string_view name, glm::vec3 center, bool shown = true,
                                  engine::GameObject* parent = nullptr, bool trigger = false) {
        engine::GameObject& o = world.createObject(name, parent ? parent : env);
        o.setActive(false);
        o.transform().setLocalPosition(center);
        auto& box = o.addComponent<engine::BoxCollider>();
        box.size = {1, 1, 1};
        box.isTrigger = trigger;
        o.setActive(shown);
        return o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step();
    }
};

TEST_F(NavRebuildTest, StartupBuildsOnce) {
    wall("Counter", {3, 0.5f, 3}, {2, 1, 2});
    furniture("Chair", {-3, 0.5f, 3}, false);
    auto& a = agent("A", {-8, 0, -8});
    ASSERT_TRUE(a.setDestination({8, 0, -8}));
    frames(120);
    EXPECT_EQ(surface->buildCount(), 1);
    EXPECT_EQ(surface->obstacleCount(), 1);
}

TEST_F(NavRebuildTest, WalkerGoesRoundFurnitureThatAppearsInItsWay) {
    engine::GameObject& counter = furniture("Counter", {0, 0.5f, 0}, false);
    counter.getComponent<engine::BoxCollider>()->size = {1, 1, 8};
    const navtest::Footprint block{-0.5f, 0.5f, -4.0f, 4.0f};
    auto& walker = agent("Walker", {-8, 0, 0});
    auto& idle = agent("Idle", {6, 0, 6});
    frames(1);
    ASSERT_TRUE(walker.setDestination({8, 0, 0}));
    frames(10);
    ASSERT_EQ(surface->buildCount(), 1);
    const glm::vec3 idleAt = idle.transform().position();

    counter.setActive(true);
    const int took =
        walk({&walker}, 1200, [&] { EXPECT_FALSE(block.contains(walker.transform().position())); });
    EXPECT_LE(took, 1200) << "the walker is stuck at " << walker.transform().position().x << ", "
                          << walker.transform().position().z;
    EXPECT_EQ(surface->buildCount(), 2);
    EXPECT_FALSE(walkable({0, 0, 0}));
    EXPECT_LT(flatDistance(walker.transform().position(), {8, 0, 0}), 0.05f);
    EXPECT_EQ(idle.transform().position(), idleAt);
}

// A room that has started with a table and two hidden chairs; each case
// changes it over the first frames and says what the mesh must end with.
class NavRebuildChangeTest;
struct Change {
    const char* name;
    std::function<void(NavRebuildChangeTest&, int frame)> apply;
    int obstacles;
    int rebuilds;
};
void PrintTo(const Change& c, std::ostream* os) {
    *os << c.name;
}

class NavRebuildChangeTest : public NavRebuildTest, public ::testing::WithParamInterface<Change> {
protected:
    void SetUp() override {
        table = &furniture("Table", {3, 0.5f, 3});
        chairA = &furniture("ChairA", {-3, 0.5f, 3}, false);
        chairB = &furniture("ChairB", {-3, 0.5f, -3}, false);
        frames(2);
        ASSERT_EQ(surface->buildCount(), 1);
    }

public:
    // What the cases below work with.
    using NavRebuildTest::env;
    using NavRebuildTest::furniture;
    using NavRebuildTest::world;
    engine::GameObject* table = nullptr;
    engine::GameObject* chairA = nullptr;
    engine::GameObject* chairB = nullptr;
    engine::GameObject* door = nullptr;
};

TEST_P(NavRebuildChangeTest, RebuildsOncePerBurstOfSolidStaticChanges) {
    const Change& c = GetParam();
    for (int f = 0; f < 60; ++f) {
        c.apply(*this, f);
        world.step();
    }
    EXPECT_EQ(surface->buildCount(), 1 + c.rebuilds);
    EXPECT_EQ(surface->obstacleCount(), c.obstacles);
}

const Change kChanges[] = {
    {"TwoActivationsInOneFrame",
     [](NavRebuildChangeTest& t, int f) {
         if (f == 0) t.chairA->setActive(true), t.chairB->setActive(true);
     },
     3, 1},
    {"ActivationsOverAFewFrames",
     [](NavRebuildChangeTest& t, int f) {
         if (f == 0) t.chairA->setActive(true);
         if (f == 2) t.chairB->setActive(true);
     },
     3, 1},
    {"ActivationsFarApart",
     [](NavRebuildChangeTest& t, int f) {
         if (f == 0) t.chairA->setActive(true);
         if (f == 40) t.chairB->setActive(true);
     },
     3, 2},
    {"AnActivationWhileTheWorkerBuilds",
     [](NavRebuildChangeTest& t, int f) {
         if (f == 0) t.chairA->setActive(true);
         if (f == 4) t.chairB->setActive(true);
     },
     3, 1},
    {"HidingFurniture",
     [](NavRebuildChangeTest& t, int f) {
         if (f == 0) t.table->setActive(false);
     },
     0, 1},
    {"DestroyingFurniture",
     [](NavRebuildChangeTest& t, int f) {
         if (f == 0) t.world.destroy(*t.table);
     },
     0, 1},
    {"DisablingACollider",
     [](NavRebuildChangeTest& t, int f) {
         if (f == 0) t.table->getComponent<engine::BoxCollider>()->setEnabled(false);
     },
     0, 1},
    {"AddingFurniture",
     [](NavRebuildChangeTest& t, int f) {
         if (f == 0) t.furniture("Shelf", {-5, 0.5f, -5});
     },
     2, 1},
    {"HiddenAndShownInOneFrame",
     [](NavRebuildChangeTest& t, int f) {
         if (f == 0) t.table->setActive(false), t.table->setActive(true);
     },
     1, 1},
    {"ATriggerZoneAppearing",
     [](NavRebuildChangeTest& t, int f) {
         if (f == 0) t.furniture("Zone", {-5, 0.5f, -5}, true, nullptr, true);
     },
     1, 0},
    {"AZoneTurningSolid",
     [](NavRebuildChangeTest& t, int f) {
         if (f == 0) t.door = &t.furniture("Door", {-5, 0.5f, -5}, true, nullptr, true);
         if (f == 1) t.door->getComponent<engine::BoxCollider>()->isTrigger = false;
     },
     2, 1},
    {"ABodysColliderAppearing",
     [](NavRebuildChangeTest& t, int f) {
         if (f != 0) return;
         engine::GameObject& o = t.world.createObject("Cart", t.env);
         o.addComponent<engine::Rigidbody>();
         o.addComponent<engine::BoxCollider>();
     },
     1, 0},
};

INSTANTIATE_TEST_SUITE_P(Changes, NavRebuildChangeTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) {
                             return std::string(info.param.name);
                         });

// The worker builds off the frame, but the new mesh is in at the step a
// build on the spot would have been: the first one where the change has been
// quiet for the settle time. Before it the old mesh stays, whatever the
// worker's speed.
TEST_F(NavRebuildTest, RebuiltMeshArrivesAtTheSettleStepWhateverTheWorkersSpeed) {
    engine::GameObject& chair = furniture("Chair", {0, 0.5f, 0}, false);
    frames(2);
    ASSERT_EQ(surface->buildCount(), 1);
    chair.setActive(true);
    const float dt = world.time().deltaTime > 0.0f ? world.time().deltaTime : 1.0f / 60.0f;
    // The step of the change counts no quiet time; each later one adds dt.
    int expected = 0;
    for (float quiet = 0.0f; quiet < engine::NavSurface::kSolidsSettleSeconds; quiet += dt)
        ++expected;
    int arrived = -1;
    bool startedEarly = false;
    for (int f = 0; f <= expected + 5 && arrived < 0; ++f) {
        world.step();
        if (surface->buildCount() == 2)
            arrived = f;
        else if (surface->building())
            startedEarly = true;
    }
    EXPECT_EQ(arrived, expected);
    EXPECT_TRUE(startedEarly) << "the worker was not given the build ahead of the step";
    EXPECT_FALSE(surface->building());
    EXPECT_FALSE(walkable({0, 0, 0}));
}

TEST_F(NavRebuildTest, ChangesInOneEnvironmentRebuildOnlyItsSurface) {
    engine::GameObject& other = world.createObject("EnvB");
    other.transform().setPosition({100, 0, 0});
    auto& otherSurface = other.addComponent<engine::NavSurface>();
    otherSurface.size = {10, 0, 10};
    engine::GameObject& sofa = furniture("Sofa", {0, 0.5f, 0}, false, &other);
    frames(2);
    ASSERT_EQ(surface->buildCount(), 1);
    ASSERT_EQ(otherSurface.buildCount(), 1);

    sofa.setActive(true);
    frames(30);
    EXPECT_EQ(otherSurface.buildCount(), 2);
    EXPECT_EQ(otherSurface.obstacleCount(), 1);
    EXPECT_EQ(surface->buildCount(), 1);
}

} // namespace
