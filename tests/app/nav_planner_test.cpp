/*
 * Builds a small world with a navigation surface and boxes, then asks the planner for a list of
 * corners from one point to another. The tests cover a way round a wall, the straight line used
 * when the surface is disabled, and targets that cannot be reached. The fixture prepares the floor
 * and wall before each test, and tests that add boxes later rebuild the surface before planning.
 */
#include "app/nav_planner.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_surface.h"
#include "engine/physics/box_collider.h"

namespace {

// A 20 x 20 floor with a wall across the middle, open at its +x end.
struct NavPlannerTest : ::testing::Test {
    engine::World world;
    // Points at the component added to Env, so it is valid only after SetUp and while the world
    // lives.
    engine::NavSurface* surface = nullptr;

    void SetUp() override {
        engine::GameObject& env = world.createObject("Env");
        surface = &env.addComponent<engine::NavSurface>();
        surface->size = {20.0f, 0.0f, 20.0f};
        engine::GameObject& wall = world.createObject("Wall", &env);
        wall.transform().setLocalPosition({-2.0f, 0.0f, 0.0f});
        // Centred at x -2 and 16 wide, the wall spans x -10 to 6. The floor reaches x 10, which
        // leaves a gap 4 wide.
        wall.addComponent<engine::BoxCollider>().size = {16.0f, 2.0f, 1.0f};
        world.step();
    }
};

// Whether the segment a-b crosses the wall's footprint (x -10..6, z -0.5..0.5).
bool crossesWall(glm::vec3 a, glm::vec3 b) {
    // Samples 101 points along the leg. Even the floor's diagonal, about 28.3 long, gives steps
    // near 0.28, well under the wall's thickness of 1.
    for (int i = 0; i <= 100; ++i) {
        const glm::vec3 p = a + (b - a) * (i / 100.0f);
        if (p.x > -10.0f && p.x < 6.0f && p.z > -0.5f && p.z < 0.5f) return true;
    }
    return false;
}

TEST_F(NavPlannerTest, GoesRoundAWallAndEndsOnTheSpot) {
    NavPlanner planner;
    std::vector<glm::vec3> corners;
    std::string error;
    const glm::vec3 from(-5, 0, -5), to(-5, 0, 5);
    ASSERT_TRUE(planner.plan(world, from, to, corners, error)) << error;
    EXPECT_STREQ(planner.used(), "navmesh");
    ASSERT_GE(corners.size(), 2u) << "a straight line would cross the wall";
    EXPECT_EQ(corners.back(), to);
    // The walk begins at the start point, so the first leg is checked too.
    glm::vec3 at = from;
    for (glm::vec3 c : corners) {
        EXPECT_FALSE(crossesWall(at, c)) << "leg to (" << c.x << ", " << c.z << ")";
        at = c;
    }
}

TEST_F(NavPlannerTest, WithoutASurfaceWalksStraight) {
    surface->setEnabled(false);
    NavPlanner planner;
    std::vector<glm::vec3> corners;
    std::string error;
    ASSERT_TRUE(planner.plan(world, {-5, 0, -5}, {-5, 0, 5}, corners, error));
    EXPECT_STREQ(planner.used(), "straight");
    // The list holds the target alone, without the start.
    EXPECT_EQ(corners, std::vector<glm::vec3>{glm::vec3(-5, 0, 5)});
}

struct Unreachable {
    const char* name;
    glm::vec3 to;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base.
class NavPlannerUnreachable : public NavPlannerTest, public ::testing::WithParamInterface<Unreachable> {};

// A walled-in room at x 5..9, z 6..9, and a solid block at x -8..-4, z 5..9.
TEST_P(NavPlannerUnreachable, EndsTheWayShortOfTheSpot) {
    engine::GameObject& env = *world.find("Env");
    // Each tuple is centre x, centre z, size x, size z: the first covers x 4.5 to 9.5 and z 5.7 to
    // 6.3.
    for (auto [x, z, sx, sz] : {std::tuple{7.0f, 6.0f, 5.0f, 0.6f}, std::tuple{7.0f, 9.0f, 5.0f, 0.6f},
                                std::tuple{4.7f, 7.5f, 0.6f, 3.6f}, std::tuple{9.3f, 7.5f, 0.6f, 3.6f},
                                std::tuple{-6.0f, 7.0f, 4.0f, 4.0f}}) {
        engine::GameObject& w = world.createObject("Box", &env);
        w.transform().setLocalPosition({x, 0.0f, z});
        w.addComponent<engine::BoxCollider>().size = {sx, 2.0f, sz};
    }
    // These boxes come after the step in SetUp, so the surface is rebuilt to take them in.
    ASSERT_TRUE(surface->rebuild());
    NavPlanner planner;
    std::vector<glm::vec3> corners;
    std::string error;
    const glm::vec3 to = GetParam().to;
    // An unreachable target still counts as a plan; only the last corner shows that it falls
    // short.
    ASSERT_TRUE(planner.plan(world, {8, 0, -5}, to, corners, error)) << error;
    ASSERT_FALSE(corners.empty());
    EXPECT_GT(glm::length(corners.back() - to), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Spots, NavPlannerUnreachable,
                         ::testing::Values(Unreachable{"InsideAWalledRoom", {7, 0, 7.5f}},
                                           Unreachable{"InsideFurniture", {-6, 0, 7}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
