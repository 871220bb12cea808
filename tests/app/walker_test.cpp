/*
 * Checks how the app steers the player: turning a floor direction into a stick position for a
 * given camera, and walking a planned way in a running game. The heading tests undo the stick
 * through the camera's own transform. The walking tests start a session on a small test floor,
 * feed the walker fixed or straight ways, and look at where the player ends, how long it took and
 * what error came back.
 */
#include "app/walker.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "app/game_session.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

struct StickCase {
    const char* name;
    glm::vec3 cameraEuler; // degrees
    glm::vec3 direction;   // on the floor
};

class StickFor : public ::testing::TestWithParam<StickCase> {};

// The game turns the stick into h * right + v * forward of its camera: the
// stick found must walk along the wanted heading, whatever the camera's turn.
TEST_P(StickFor, WalksAlongTheWantedHeading) {
    engine::World world;
    engine::Transform& camera = world.createObject("Camera").transform();
    camera.setEulerAngles(GetParam().cameraEuler);
    const glm::vec2 s = stickFor(GetParam().direction, &camera);
    EXPECT_NEAR(glm::length(s), 1.0f, 1e-5f);
    // Repeats the game's use of the stick and drops the height. Under a tilt of 65 degrees forward
    // covers only about 0.42 along the floor, so a diagonal needs a stick pushed about 2.4 times
    // as far forward as sideways.
    const glm::vec3 walked = camera.transformDirection({s.x, 0.0f, s.y});
    const glm::vec2 heading = glm::normalize(glm::vec2(walked.x, walked.z));
    const glm::vec2 wanted = glm::normalize(glm::vec2(GetParam().direction.x, GetParam().direction.z));
    EXPECT_NEAR(heading.x, wanted.x, 1e-4f);
    EXPECT_NEAR(heading.y, wanted.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cameras, StickFor,
                         ::testing::Values(StickCase{"LevelForward", {0, 0, 0}, {0, 0, 1}},
                                           StickCase{"TiltedDiagonal", {65, 0, 0}, {1, 0, 1}},
                                           StickCase{"QuarterTurn", {65, 90, 0}, {0, 0, 1}},
                                           StickCase{"OddTurnBackwards", {50, 137, 0}, {-0.3f, 0, -2}},
                                           StickCase{"RolledCamera", {40, 20, 15}, {2, 0, -1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StickForNoCamera, UsesTheWorldAxes) {
    // The height of 5 is ignored and the length is scaled to 1, leaving pure right.
    const glm::vec2 s = stickFor({3, 5, 0}, nullptr);
    EXPECT_NEAR(s.x, 1.0f, 1e-6f);
    EXPECT_NEAR(s.y, 0.0f, 1e-6f);
    EXPECT_EQ(stickFor({0, 1, 0}, nullptr), glm::vec2(0.0f)) << "straight up is no way along the floor";
}

// A fixed way, standing in for the navmesh.
class FixedPlanner final : public PathPlanner {
public:
    explicit FixedPlanner(std::vector<glm::vec3> corners) : corners_(std::move(corners)) {}
    bool plan(engine::World&, glm::vec3, glm::vec3, std::vector<glm::vec3>& corners, std::string&) override {
        // Gives the same corners whatever start and target are asked for, and reports success even
        // when they stop short, so noticing that is left to the walker.
        corners = corners_;
        return true;
    }

private:
    std::vector<glm::vec3> corners_;
};

// The walking floor: the player at the origin, a wall across z = -6 from x -15 to 15.
struct WalkTest : ::testing::Test {
    GameSession game;
    void SetUp() override {
        SessionOptions options;
        options.contentDir = std::string(SALON_TEST_DATA_DIR) + "/app/walk_content";
        ASSERT_TRUE(game.start(options));
        game.step();
    }
    glm::vec3 player() { return game.world().find("Player")->transform().position(); }
};

TEST_F(WalkTest, FollowsTheCornersOfItsWayRoundAWall) {
    // The corners at x = 17 pass beyond the wall's end at 15; a straight line to the target would
    // run into it.
    FixedPlanner planner({{17, 0, -3}, {17, 0, -9}, {0, 0, -10}});
    WalkOutcome out = walkTo(game, planner, {.target = {0, 0, -10}, .radius = 0.3f, .timeout = 30});
    EXPECT_TRUE(out.arrived) << out.error;
    EXPECT_LE(glm::length(glm::vec2(player().x, player().z) - glm::vec2(0, -10)), 0.3f);
    // About 17.3 + 6 + 17 units at 4 a second.
    EXPECT_NEAR(out.seconds, 10.1, 0.5);
}

TEST_F(WalkTest, AWayEndingShortOfTheTargetFailsThere) {
    // The way is 4 units long, about a second's walk, and ends 2 units from the target, well
    // outside the radius of 0.3.
    FixedPlanner planner({{0, 0, 2}, {2, 0, 2}});
    WalkOutcome out = walkTo(game, planner, {.target = {2, 0, 4}, .radius = 0.3f, .timeout = 30});
    EXPECT_FALSE(out.arrived);
    EXPECT_NE(out.error.find("cannot be reached: the way ends at (2.00, 0.00, 2.00)"), std::string::npos)
        << out.error;
    EXPECT_LT(out.seconds, 2.0) << "it does not wait for the timeout";
}

TEST_F(WalkTest, LetsGoOfTheStickOnArrival) {
    StraightPlanner planner;
    ASSERT_TRUE(walkTo(game, planner, {.target = {3, 0, 4}}).arrived);
    const glm::vec3 there = player();
    for (int i = 0; i < 30; ++i)
        game.step();
    // Exact equality is meant: half a second with the stick still held would carry the player
    // about 2 units on.
    EXPECT_EQ(player(), there);
}

} // namespace
