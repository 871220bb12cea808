// Walking: arrival, remaining distance, doors, stops, disabling, warps, partial paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/engine/navigation/nav_fixture.h"

namespace {

using navtest::flatDistance;
using navtest::Footprint;
using navtest::LogCapture;
using navtest::NavFixture;

using NavAgentTest = NavFixture;

// A slalom: more corners than the crowd looks ahead, so for most of the way
// the end is out of sight and what is left is measured along the whole path.
TEST_F(NavAgentTest, StoppingShortOfAFarEndKeepsTheWholePathMeasured) {
    // The gates are 14 long and shifted by turns: the first and third cover z from -4 to 10, the
    // second from -10 to 4. The way through is therefore below, above and below again, far longer
    // than the 16 units straight across.
    wall("Gate1", {-4, 0.5f, 3}, {1, 1, 14});
    wall("Gate2", {0, 0.5f, -3}, {1, 1, 14});
    wall("Gate3", {4, 0.5f, 3}, {1, 1, 14});
    auto& a = agent("A", {-8, 0, 6});
    a.stoppingDistance = 0.1f;
    const glm::vec3 goal{8, 0, 6};
    ASSERT_TRUE(a.setDestination(goal));
    world.step();
    ASSERT_TRUE(a.hasPath());
    // Measured once right after planning; every later frame is held against this length.
    const float planned = a.remainingDistance();
    EXPECT_GT(planned, 40.0f); // down, up and down again round the gates
    float walked = 0.0f;
    glm::vec3 last = a.transform().position();
    const int frames = walk({&a}, 1500, [&] {
        const glm::vec3 p = a.transform().position();
        walked += flatDistance(p, last);
        last = p;
        // Way walked plus way left has to stay the planned length, give or take 4 percent.
        // Measuring only as far as the corners in sight would make the sum come out much too small
        // early on.
        if (a.isWalking()) EXPECT_NEAR(walked + a.remainingDistance(), planned, 0.04f * planned);
    });
    ASSERT_LE(frames, 1500);
    // Within stoppingDistance and one frame's step of the end.
    const float reach = a.stoppingDistance + a.speed / 60.0f + 0.01f;
    EXPECT_LT(a.remainingDistance(), reach);
    EXPECT_LT(flatDistance(a.transform().position(), goal), reach);
}

TEST_F(NavAgentTest, ReachesADestinationRoundAnObstacleMeasuringTheWholePath) {
    const Footprint block = wall("Block", {0, 0.5f, 0}, {2, 1, 8});
    auto& a = agent("A", {-6, 0, 0});
    const glm::vec3 goal{6, 0, 0};
    ASSERT_TRUE(a.setDestination(goal));
    EXPECT_TRUE(a.pathPending());
    // While the path is pending the distance is infinite, so code that waits for a small remaining
    // distance does not take the agent for arrived before it has set out.
    EXPECT_TRUE(std::isinf(a.remainingDistance()));

    world.step();
    ASSERT_FALSE(a.pathPending());
    ASSERT_TRUE(a.hasPath());
    // Round the block, not the 12 straight through it, nor the first leg alone.
    const float planned = a.remainingDistance();
    // Round a corner of the block the way is about 6.4 + 2 + 6.4 = 14.8, and a little more with
    // room for the agent's width. The first leg alone would be near 6.4.
    EXPECT_GT(planned, 13.5f);
    EXPECT_LT(planned, 17.0f);

    float walked = 0.0f;
    glm::vec3 last = a.transform().position();
    const int frames = walk({&a}, 900, [&] {
        const glm::vec3 p = a.transform().position();
        EXPECT_FALSE(block.contains(p)) << "inside the block at " << p.x << ", " << p.z;
        EXPECT_FLOAT_EQ(p.y, 0.0f);
        walked += flatDistance(p, last);
        last = p;
        // In the frame of arrival the agent no longer walks, so the sum is checked only up to the
        // one before.
        if (!a.isWalking()) return;
        // What is walked plus what is left stays the whole path.
        EXPECT_NEAR(walked + a.remainingDistance(), planned, 0.6f);
    });
    ASSERT_LE(frames, 900);
    // At walking speed all the way, braking only at the end: no crawl.
    EXPECT_LT(frames, planned / a.speed * 60.0f * 1.1f + 20.0f);
    EXPECT_LT(a.remainingDistance(), 0.01f);
    EXPECT_EQ(a.velocity(), glm::vec3(0.0f));
    EXPECT_LT(flatDistance(a.transform().position(), goal), 0.01f);
    EXPECT_FALSE(a.isPathPartial());
    // An agent that has arrived is no longer counted among the walking ones.
    EXPECT_EQ(surface->walkingAgentCount(), 0u);

    // It stays arrived.
    for (int i = 0; i < 30; ++i)
        world.step();
    EXPECT_LT(flatDistance(a.transform().position(), goal), 0.01f);
    // The destination can still be read after arrival; only the walking has ended.
    EXPECT_EQ(a.destination(), goal);
}

TEST_F(NavAgentTest, SlowerCrowdUpdatesStillWalkSmoothlyRoundObstaclesToTheEnd) {
    // At 10 updates a second, one crowd update covers six frames of the world.
    surface->settings.crowdUpdateRate = 10.0f;
    const Footprint block = wall("Block", {0, 0.5f, 0}, {2, 1, 8});
    auto& a = agent("A", {-6, 0, 0});
    const glm::vec3 goal{6, 0, 0};
    ASSERT_TRUE(a.setDestination(goal));
    glm::vec3 last = a.transform().position();
    float longest = 0.0f;
    const int frames = walk({&a}, 900, [&] {
        const glm::vec3 p = a.transform().position();
        EXPECT_FALSE(block.contains(p)) << "inside the block at " << p.x << ", " << p.z;
        // Moving the transform only on crowd updates would show here as a jump of six frames'
        // worth. The bound below allows 1.3.
        longest = std::max(longest, flatDistance(p, last));
        last = p;
    });
    ASSERT_LE(frames, 900);
    // Every frame moves a little, never a whole update's worth at once.
    EXPECT_LT(longest, a.speed / 60.0f * 1.3f);
    EXPECT_LT(flatDistance(a.transform().position(), goal), 0.01f);
    EXPECT_LT(a.remainingDistance(), 0.01f);
}

TEST_F(NavAgentTest, TwoAgentsThroughOneDoorBothArrive) {
    // The walls leave a door two units wide, from x = -1 to 1. Each agent's goal is on the other's
    // side, so their ways cross right there.
    const Footprint left = wall("WallL", {-5.5f, 0.5f, 0}, {9, 1, 0.4f});
    const Footprint right = wall("WallR", {5.5f, 0.5f, 0}, {9, 1, 0.4f});
    auto& a = agent("A", {-2, 0, -5});
    auto& b = agent("B", {2, 0, -5});
    ASSERT_TRUE(a.setDestination({2, 0, 5}));
    ASSERT_TRUE(b.setDestination({-2, 0, 5}));
    const int frames = walk({&a, &b}, 1800, [&] {
        for (auto* x : {&a, &b}) {
            const glm::vec3 p = x->transform().position();
            EXPECT_FALSE(left.contains(p) || right.contains(p));
        }
    });
    ASSERT_LE(frames, 1800);
    EXPECT_LT(flatDistance(a.transform().position(), {2, 0, 5}), 0.01f);
    EXPECT_LT(flatDistance(b.transform().position(), {-2, 0, 5}), 0.01f);
}

TEST_F(NavAgentTest, BrakingAndStoppingDistanceDecideWhereAndHowItArrives) {
    struct Case {
        bool autoBraking;
        float stoppingDistance;
    };
    // Two switches give four cases: braking decides the speed at the end, and stoppingDistance
    // decides how far from the goal that end lies.
    for (const Case c : {Case{true, 0.0f}, Case{false, 0.0f}, Case{true, 1.5f}, Case{false, 1.5f}}) {
        SCOPED_TRACE(testing::Message()
                     << "autoBraking " << c.autoBraking << ", stoppingDistance " << c.stoppingDistance);
        auto& a = agent("A", {-6, 0, 0});
        a.autoBraking = c.autoBraking;
        a.stoppingDistance = c.stoppingDistance;
        const glm::vec3 goal{6, 0, 0};
        ASSERT_TRUE(a.setDestination(goal));
        float lastSpeed = 0.0f;
        const int frames = walk({&a}, 600, [&] {
            // Sampled only while walking, since the velocity is zero once the agent has arrived
            // and would hide the speed it came in with.
            if (a.isWalking()) lastSpeed = glm::length(a.velocity());
        });
        ASSERT_LE(frames, 600);
        const float left = flatDistance(a.transform().position(), goal);
        // An agent with a stoppingDistance of 1.5 ends that far from the goal, and its remaining
        // distance then reads about 1.5, not zero.
        EXPECT_NEAR(left, c.stoppingDistance, 0.06f);
        EXPECT_NEAR(a.remainingDistance(), left, 0.01f);
        EXPECT_EQ(a.velocity(), glm::vec3(0.0f));
        if (c.autoBraking)
            EXPECT_LT(lastSpeed, 0.5f * a.speed);
        else
            EXPECT_GT(lastSpeed, 0.9f * a.speed);
        // Removed at once, so that the next agent starts from the same place with nobody standing
        // in its way.
        world.destroyImmediate(a.gameObject());
    }
}

TEST_F(NavAgentTest, StoppedAgentStandsKeepsItsPathAndWalksOn) {
    auto& a = agent("A", {-6, 0, 0});
    ASSERT_TRUE(a.setDestination({6, 0, 0}));
    for (int i = 0; i < 30; ++i)
        world.step();
    ASSERT_TRUE(a.isWalking());
    EXPECT_EQ(surface->walkingAgentCount(), 1u);

    a.isStopped = true;
    // The velocity reads zero as soon as the flag is set, before the world has taken another step.
    EXPECT_EQ(a.velocity(), glm::vec3(0.0f));
    // Position and distance are noted only after one more step, when the stop has gone through the
    // world's loop; from then on neither may change.
    world.step();
    const glm::vec3 held = a.transform().position();
    const float left = a.remainingDistance();
    for (int i = 0; i < 30; ++i)
        world.step();
    EXPECT_EQ(a.transform().position(), held);
    EXPECT_TRUE(a.hasPath());
    EXPECT_FLOAT_EQ(a.remainingDistance(), left);
    EXPECT_GT(left, 5.0f);
    EXPECT_EQ(surface->walkingAgentCount(), 0u); // standing agents leave the crowd

    // No new destination is given: the kept path is enough to walk on.
    a.isStopped = false;
    EXPECT_LE(walk({&a}, 600), 600);
    EXPECT_LT(flatDistance(a.transform().position(), {6, 0, 0}), 0.01f);
}

TEST_F(NavAgentTest, DisabledAgentLeavesItsTransformAloneAndResumesFromWhereItIsPut) {
    LogCapture log;
    auto& a = agent("A", {-6, 0, -6});
    ASSERT_TRUE(a.setDestination({6, 0, -6}));
    for (int i = 0; i < 30; ++i)
        world.step();
    a.isStopped = true;
    a.setEnabled(false);
    // Disabling drops the path and also clears isStopped, so the agent does not come back with an
    // old stop still in force. Without a path the remaining distance is 0, while a pending one
    // gives infinity.
    EXPECT_FALSE(a.hasPath());
    EXPECT_FALSE(a.isStopped);
    EXPECT_EQ(a.remainingDistance(), 0.0f);
    EXPECT_EQ(a.velocity(), glm::vec3(0.0f));
    // A disabled agent refuses the order, returns false and names itself in the log by its path in
    // the tree.
    EXPECT_FALSE(a.setDestination({0, 0, 0}));
    EXPECT_TRUE(log.mentions("NavAgent 'Env/A': setDestination needs an enabled agent"));

    // Seated by other code.
    const glm::vec3 seat{0, 0.7f, 5};
    a.transform().setPosition(seat);
    for (int i = 0; i < 30; ++i)
        world.step();
    EXPECT_EQ(a.transform().position(), seat);

    a.setEnabled(true);
    for (int i = 0; i < 5; ++i)
        world.step();
    EXPECT_EQ(a.transform().position(), seat); // standing: still untouched

    ASSERT_TRUE(a.setDestination({5, 0, 5}));
    world.step();
    const glm::vec3 first = a.transform().position();
    // The walk has to begin at the seat and not at the place where the agent was disabled, so the
    // first frame may move it by one step at most.
    EXPECT_LT(flatDistance(first, seat), a.speed / 60.0f + 0.01f);
    EXPECT_GT(first.x, seat.x);
    EXPECT_LE(walk({&a}, 600), 600);
    EXPECT_LT(flatDistance(a.transform().position(), {5, 0, 5}), 0.01f);
}

TEST_F(NavAgentTest, TransformMovedByOtherCodeWhileWalkingWalksOnFromThere) {
    auto& a = agent("A", {-6, 0, -6});
    ASSERT_TRUE(a.setDestination({6, 0, -6}));
    for (int i = 0; i < 20; ++i)
        world.step();
    // The new place is 12 units to the side of the old path. One step later the agent must still
    // be near it: neither pulled back to where it was nor moved ahead along the old path.
    const glm::vec3 moved{-6, 0, 6};
    a.transform().setPosition(moved);
    world.step();
    EXPECT_LT(flatDistance(a.transform().position(), moved), a.speed / 60.0f + 0.01f);
    EXPECT_LE(walk({&a}, 900), 900);
    EXPECT_LT(flatDistance(a.transform().position(), {6, 0, -6}), 0.01f);
}

TEST_F(NavAgentTest, WarpMovesAtOnceOntoTheMeshAndDropsThePath) {
    LogCapture log;
    const Footprint table = wall("Table", {4, 0.5f, 4}, {2, 1, 2});
    auto& a = agent("A", {-6, 0, 0});
    ASSERT_TRUE(a.setDestination({6, 0, 0}));
    for (int i = 0; i < 20; ++i)
        world.step();

    // A warp takes effect within the call, so the position is right before the world steps again.
    // The 20 steps that follow show that the old path is not taken up afterwards.
    ASSERT_TRUE(a.warp({-3, 0, 3}));
    EXPECT_EQ(a.transform().position(), glm::vec3(-3, 0, 3));
    EXPECT_FALSE(a.hasPath());
    EXPECT_EQ(a.velocity(), glm::vec3(0.0f));
    for (int i = 0; i < 20; ++i)
        world.step();
    EXPECT_EQ(a.transform().position(), glm::vec3(-3, 0, 3));

    // This is the middle of the table, where no agent can stand, so the warp goes to the mesh
    // nearby. The table's side is 1 unit from its middle, and an agent radius of 0.4 makes 1.4,
    // within the 1.6 allowed.
    ASSERT_TRUE(a.warp({4, 0, 4}));
    EXPECT_FALSE(table.contains(a.transform().position()));
    EXPECT_LT(flatDistance(a.transform().position(), {4, 0, 4}), 1.6f);

    const glm::vec3 before = a.transform().position();
    // With no mesh near the point the warp returns false, logs why and leaves the agent where it
    // was.
    EXPECT_FALSE(a.warp({80, 0, 80}));
    EXPECT_EQ(a.transform().position(), before);
    EXPECT_TRUE(log.mentions("cannot warp"));
}

TEST_F(NavAgentTest, UnreachableDestinationEndsAtTheNearestReachablePoint) {
    // A closed room round the origin, with floor inside that nobody can reach.
    const Footprint walls[] = {
        wall("North", {0, 0.5f, 2}, {4.4f, 1, 0.4f}), wall("South", {0, 0.5f, -2}, {4.4f, 1, 0.4f}),
        wall("East", {2, 0.5f, 0}, {0.4f, 1, 4.4f}), wall("West", {-2, 0.5f, 0}, {0.4f, 1, 4.4f})};
    auto& a = agent("A", {-7, 0, 0});
    // The order is accepted although the goal cannot be reached; that shows only later, through
    // isPathPartial.
    ASSERT_TRUE(a.setDestination({0, 0, 0}));
    const int frames = walk({&a}, 900);
    ASSERT_LE(frames, 900);
    EXPECT_TRUE(a.isPathPartial());
    // The distance is measured to the end of the partial path, so it goes to zero here too. Code
    // that must know whether the goal itself was reached has to ask isPathPartial as well.
    EXPECT_LT(a.remainingDistance(), 0.01f);
    const glm::vec3 p = a.transform().position();
    // The walls are centred 2 units out and 0.4 thick, which puts their outer faces at 2.2.
    const Footprint room{-2.2f, 2.2f, -2.2f, 2.2f};
    EXPECT_FALSE(room.contains(p));
    // Right outside the walls, where the mesh ends: within the agent radius
    // (plus the mesh's cell tolerance) of the room's outer face.
    const float outX = std::max(std::fabs(p.x) - 2.2f, 0.0f), outZ = std::max(std::fabs(p.z) - 2.2f, 0.0f);
    // Each part is how far the agent stands beyond the outer face on that axis, or 0 if it does
    // not. At (-2.7, 0) they are 0.5 and 0, so the distance is 0.5 and passes.
    EXPECT_LT(std::hypot(outX, outZ), 0.4f + 0.3f) << p.x << ", " << p.z;
    EXPECT_NEAR(flatDistance(p, a.pathEnd()), 0.0f, 0.01f);
    (void)walls;
}

TEST_F(NavAgentTest, TurnsTowardsWhereItWalksUnlessTold) {
    for (bool turn : {true, false}) {
        SCOPED_TRACE(turn ? "updateRotation" : "no updateRotation");
        auto& a = agent("A", {-6, 0, 0}); // faces +z
        a.updateRotation = turn;
        ASSERT_TRUE(a.setDestination({6, 0, 0}));
        for (int i = 0; i < 90; ++i)
            world.step();
        // The way leads along +x, at a right angle to the first heading. After 1.5 s the agent has
        // either turned fully towards +x or kept facing +z.
        const glm::vec3 f = a.transform().forward();
        if (turn)
            EXPECT_GT(f.x, 0.99f);
        else
            EXPECT_GT(f.z, 0.99f);
        world.destroyImmediate(a.gameObject());
    }
}

TEST_F(NavAgentTest, SpeedChangedWhileWalkingTakesHold) {
    // The goal is 16 units off. One second at speed 1 and one at up to 5 use at most about 6 of
    // them, so braking near the end cannot disturb either reading.
    auto& a = agent("A", {-8, 0, 0});
    a.speed = 1.0f;
    ASSERT_TRUE(a.setDestination({8, 0, 0}));
    for (int i = 0; i < 60; ++i)
        world.step();
    EXPECT_NEAR(glm::length(a.velocity()), 1.0f, 0.05f);
    a.speed = 5.0f;
    for (int i = 0; i < 60; ++i)
        world.step();
    EXPECT_NEAR(glm::length(a.velocity()), 5.0f, 0.1f);
}

TEST_F(NavAgentTest, NewDestinationWhileWalkingIsPendingUntilTheCrowdHasIt) {
    auto& a = agent("A", {-6, 0, 0});
    ASSERT_TRUE(a.setDestination({6, 0, 0}));
    for (int i = 0; i < 30; ++i)
        world.step();
    ASSERT_TRUE(a.setDestination({-6, 0, 6}));
    // During a change of destination both flags are true: hasPath still speaks of the old path.
    // Code that waits for arrival has to look at pathPending first, or it may judge the new order
    // by the old path.
    EXPECT_TRUE(a.pathPending());
    EXPECT_TRUE(a.hasPath()); // the old one, until the new one is in
    world.step();
    EXPECT_FALSE(a.pathPending());
    EXPECT_LE(walk({&a}, 900), 900);
    EXPECT_LT(flatDistance(a.transform().position(), {-6, 0, 6}), 0.01f);
}

} // namespace
