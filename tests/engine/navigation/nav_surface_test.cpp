// Building the navmesh: floor, carving, bad settings, rebuilds, which surface an agent uses.
#include <gtest/gtest.h>

#include "engine/navigation/nav_floor.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/engine/navigation/nav_fixture.h"

namespace {

using navtest::flatDistance;
using navtest::LogCapture;
using navtest::NavFixture;

class NavSurfaceTest : public NavFixture {
protected:
    // True when the mesh covers `p` (its nearest mesh point is itself).
    bool walkable(glm::vec3 p) {
        glm::vec3 on;
        // Sampling may snap to a mesh point up to 3 away, so success alone only means "near the
        // mesh"; the 0.05 limit narrows that to "on it". `on` has no value until sampling
        // succeeds, so the order of the two tests matters.
        return surface->samplePosition(p, 3.0f, on) && flatDistance(on, p) < 0.05f;
    }
};

TEST_F(NavSurfaceTest, BuildsWhenTheSurfaceStarts) {
    wall("Table", {0, 0.5f, 0}, {2, 1, 2});
    EXPECT_FALSE(surface->isBuilt());
    world.step();
    ASSERT_TRUE(surface->isBuilt());
    EXPECT_GT(surface->polygonCount(), 0);
    EXPECT_EQ(surface->obstacleCount(), 1);
    EXPECT_TRUE(walkable({5, 0, 5}));
    EXPECT_FALSE(walkable({0, 0, 0}));
    // The floor's edge keeps the agent radius too.
    EXPECT_FALSE(walkable({9.9f, 0, 0}));
    // The floor ends at x 10: a point 0.1 from the edge is refused and one 0.6 from it is
    // accepted, so the margin lies between the two.
    EXPECT_TRUE(walkable({9.4f, 0, 0}));
}

// All the cases share one world and one build. They stand 4 apart in x, in rows at z -5 and 5, so
// no shape reaches the centre of another and each centre can be judged by itself.
TEST_F(NavSurfaceTest, CarvesSolidStaticCollidersOnly) {
    struct Case {
        const char* name;
        glm::vec3 at;
        bool carved;
        std::function<void(engine::GameObject&)> make;
    };
    const std::vector<Case> cases = {
        {"solid box",
         {-6, 0, -5},
         true,
         [](auto& o) {
             // `template` is required because the type of `o` depends on the lambda's auto
             // parameter; without it the < would be read as less-than.
             o.template addComponent<engine::BoxCollider>().size = {2, 1, 2};
         }},
        {"sphere",
         {-2, 0, -5},
         true,
         [](auto& o) { o.template addComponent<engine::SphereCollider>().radius = 1.0f; }},
        {"standing capsule",
         {2, 0, -5},
         true,
         [](auto& o) { o.template addComponent<engine::CapsuleCollider>().radius = 0.8f; }},
        {"trigger zone",
         {6, 0, -5},
         false,
         [](auto& o) {
             auto& b = o.template addComponent<engine::BoxCollider>();
             b.size = {2, 1, 2};
             b.isTrigger = true;
         }},
        {"box on a body",
         {-6, 0, 5},
         false,
         [](auto& o) {
             // The box has the same size as the solid one above, so only the body can account for
             // the different result.
             o.template addComponent<engine::Rigidbody>();
             o.template addComponent<engine::BoxCollider>().size = {2, 1, 2};
         }},
        {"disabled box",
         {-2, 0, 5},
         false,
         [](auto& o) {
             o.template addComponent<engine::BoxCollider>().size = {2, 1, 2};
             o.template getComponent<engine::BoxCollider>()->setEnabled(false);
         }},
        {"box on an inactive object",
         {2, 0, 5},
         false,
         [](auto& o) {
             o.template addComponent<engine::BoxCollider>().size = {2, 1, 2};
             o.setActive(false);
         }},
    };
    for (const Case& c : cases) {
        engine::GameObject& o = world.createObject(c.name, env);
        o.transform().setLocalPosition(c.at);
        c.make(o);
    }
    world.step();
    for (const Case& c : cases)
        EXPECT_EQ(!walkable(c.at), c.carved) << c.name;
    // The box, the sphere and the capsule. The count also catches an obstacle that was taken in
    // without covering the sampled point.
    EXPECT_EQ(surface->obstacleCount(), 3);
}

TEST_F(NavSurfaceTest, CarvesBoxesTurnedWithTheirYaw) {
    engine::GameObject& o = world.createObject("Bench", env);
    o.transform().setLocalPosition({0, 0, 0});
    o.transform().setLocalEulerAngles({0, 90, 0});
    o.addComponent<engine::BoxCollider>().size = {6, 1, 0.5f}; // turned: long along z
    world.step();
    // Turned by 90 degrees, the box reaches 3 along z and only 0.25 along x. Without the turn both
    // answers would flip: z 2.5 would be free and x 2 covered.
    EXPECT_FALSE(walkable({0, 0, 2.5f}));
    EXPECT_TRUE(walkable({2.0f, 0, 0}));
}

TEST_F(NavSurfaceTest, FloorIsTheUnionOfTheRectangleAndNavFloors) {
    // With an empty rectangle, the NavFloors alone make up the floor.
    surface->size = {0, 0, 0};
    auto floor = [&](const char* name, glm::vec3 at, glm::vec3 size) {
        engine::GameObject& o = world.createObject(name, env);
        o.transform().setLocalPosition(at);
        auto& f = o.addComponent<engine::NavFloor>();
        f.size = size;
        return &o;
    };
    // Hall covers x -5 to 5 and z -1 to 1, and Wing x 3 to 5 and z 0 to 10, so they overlap from z
    // 0 to 1. Closed starts at z 3 and touches neither.
    floor("Hall", {0, 0, 0}, {10, 0, 2});
    engine::GameObject* wing = floor("Wing", {4, 0, 5}, {2, 0, 10});
    engine::GameObject* closed = floor("Closed", {-4, 0, 6}, {2, 0, 6});
    closed->setActive(false);
    world.step();
    auto& a = agent("A", {-4, 0, 0});
    // The start is in Hall and the goal in Wing, so a complete path exists only if the overlapping
    // floors were joined into one mesh.
    ASSERT_TRUE(a.setDestination({4, 0, 9}));
    EXPECT_LE(walk({&a}, 900), 900);
    EXPECT_FALSE(a.isPathPartial());
    EXPECT_LT(flatDistance(a.transform().position(), {4, 0, 9}), 0.05f);
    EXPECT_FALSE(walkable({-4, 0, 6}));

    // An area opens: its floor joins at the rebuild.
    closed->setActive(true);
    // The new mesh is in place when rebuild() returns; no step is needed before sampling.
    ASSERT_TRUE(surface->rebuild());
    EXPECT_TRUE(walkable({-4, 0, 6}));
    (void)wing;
}

TEST_F(NavSurfaceTest, BadSettingsNameTheSurfaceAndFieldAndBuildNothing) {
    LogCapture log;
    // Has to be set before the first step, which is when the surface builds.
    surface->settings.cellSize = 0.0f;
    world.step();
    EXPECT_FALSE(surface->isBuilt());
    EXPECT_TRUE(log.mentions("NavSurface 'Env'"));
    EXPECT_TRUE(log.mentions("cellSize"));
    auto& a = agent("A", {0, 0, 0});
    EXPECT_FALSE(a.setDestination({3, 0, 3}));
}

TEST_F(NavSurfaceTest, NothingWalkableIsAClearError) {
    LogCapture log;
    // The box is 30 wide on a floor of 20, so it overhangs each side by 5 and leaves no strip
    // along the edge.
    wall("Everything", {0, 0.5f, 0}, {30, 1, 30});
    world.step();
    EXPECT_FALSE(surface->isBuilt());
    EXPECT_TRUE(log.mentions("nothing is walkable"));
}

TEST_F(NavSurfaceTest, RebuildCarvesNewFurnitureAndWalkersGoRoundIt) {
    world.step();
    auto& a = agent("A", {-8, 0, 0});
    ASSERT_TRUE(a.setDestination({8, 0, 0}));
    // Gets the walker under way on its straight path before the block appears across it.
    for (int i = 0; i < 10; ++i)
        world.step();
    const navtest::Footprint block = wall("NewCounter", {0, 0.5f, 0}, {1, 1, 8});
    EXPECT_TRUE(walkable({0, 0, 0})); // not until the rebuild
    ASSERT_TRUE(surface->rebuild());
    EXPECT_FALSE(walkable({0, 0, 0}));
    // The rebuild leaves the agent with a path planned on the old mesh and marks it stale; the
    // steps in walk() then replace it, as the later check shows.
    EXPECT_TRUE(a.isPathStale());
    // The callback looks at every frame, since a walker that cut through the block could still end
    // at the right place.
    const int frames = walk({&a}, 1200, [&] { EXPECT_FALSE(block.contains(a.transform().position())); });
    EXPECT_LE(frames, 1200);
    EXPECT_FALSE(a.isPathStale());
    EXPECT_LT(flatDistance(a.transform().position(), {8, 0, 0}), 0.05f);
}

TEST_F(NavSurfaceTest, RequestedRebuildHappensOnceAtTheNextStep) {
    world.step();
    wall("Shelf", {3, 0.5f, 3}, {2, 1, 2});
    // A request only leaves a mark for the next step, unlike rebuild(), so the obstacle count is
    // still 0 just below.
    surface->requestRebuild();
    surface->requestRebuild();
    EXPECT_EQ(surface->obstacleCount(), 0);
    // One step is enough: an explicit request does not wait for the settle time that changes
    // noticed by the surface itself go through.
    world.step();
    EXPECT_EQ(surface->obstacleCount(), 1);
    EXPECT_FALSE(walkable({3, 0, 3}));
}

TEST_F(NavSurfaceTest, AgentUsesTheSurfaceAboveItElseTheOnlyOne) {
    LogCapture log;
    // At x 100 this floor covers 95 to 105, far from the main one, which ends at 10.
    engine::GameObject& far = world.createObject("EnvB");
    far.transform().setPosition({100, 0, 0});
    auto& farSurface = far.addComponent<engine::NavSurface>();
    farSurface.size = {10, 0, 10};
    // The pool has no surface of its own, so the search has to go on up to EnvB.
    engine::GameObject& pool = world.createObject("Customers", &far);
    world.step();

    auto& pooled = agent("Pooled", {100, 0, 0}, &pool);
    ASSERT_TRUE(pooled.setDestination({103, 0, 2}));
    EXPECT_EQ(pooled.surface(), &farSurface);
    EXPECT_LE(walk({&pooled}, 600), 600);

    // Without a parent there is nothing above to search, and with two surfaces in the world there
    // is no single one to fall back on, so the agent is refused.
    engine::GameObject& loose = world.createObject("Loose");
    auto& stray = loose.addComponent<engine::NavAgent>();
    EXPECT_FALSE(stray.setDestination({1, 0, 1}));
    EXPECT_TRUE(log.mentions("has no NavSurface above it and the world has 2"));

    // Takes the pool, the pooled agent and farSurface with it, so none of them may be used from
    // here on. One surface remains, and the stray agent's next request falls back to it.
    world.destroy(far);
    world.step();
    EXPECT_TRUE(stray.setDestination({1, 0, 1}));
    EXPECT_EQ(stray.surface(), surface);
}

TEST_F(NavSurfaceTest, DestinationsOffTheMeshAreRefused) {
    LogCapture log;
    world.step();
    auto& a = agent("A", {0, 0, 0});
    // The target is 30 past the floor's edge on both axes. A refusal must leave neither a path nor
    // a pending request behind.
    EXPECT_FALSE(a.setDestination({40, 0, 40}));
    EXPECT_TRUE(log.mentions("farther than searchRadius"));
    EXPECT_FALSE(a.hasPath());
    EXPECT_FALSE(a.pathPending());

    // Here the destination is fine and the start is not: the agent itself stands off the mesh,
    // which gives a different message.
    auto& lost = agent("Lost", {40, 0, 40});
    EXPECT_FALSE(lost.setDestination({0, 0, 0}));
    EXPECT_TRUE(log.mentions("NavAgent 'Env/Lost' stands at"));
}

} // namespace
