#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics_world.h"
#include "tests/engine/physics/physics_test_support.h"

namespace {

using engine::CharacterController;
using engine::CollisionFlags;
using engine::GameObject;
using physicstest::addBox;
using physicstest::addSphere;
using physicstest::runFrames;

class Controller : public ::testing::Test {
protected:
    engine::World world;

    // A solid static box: walls and furniture.
    GameObject& wall(glm::vec3 at, glm::vec3 size, float yawDegrees = 0) {
        auto& o = world.createObject("Wall");
        o.transform().setPosition(at);
        o.transform().setEulerAngles({0, yawDegrees, 0});
        addBox(o, size, false);
        return o;
    }
    // A character standing on the floor: radius 0.5, height 2.
    CharacterController& character(glm::vec3 at) {
        auto& o = world.createObject("Player");
        o.transform().setPosition(at);
        return o.addComponent<CharacterController>();
    }
    // Sizes set after a collider is added reach Box2D with the next fixed step.
    void settle() { runFrames(world, 2); }
    glm::vec3 where(const CharacterController& c) const { return c.transform().position(); }
    // Whether the controller's circle overlaps any wall now.
    bool inAWall(const CharacterController& c) {
        engine::Penetration p[4];
        glm::vec3 at = where(c);
        return world.physics().penetrations(b2Vec2(at.x, at.z), c.radius - 1e-3f, p, 4) > 0;
    }
};

TEST_F(Controller, SlidesAlongAWallItWalksIntoAtAnAngle) {
    wall({0, 0, 2.5f}, {40, 2, 1}); // its face is at z = 2
    auto& c = character({0, 0, 0});
    settle();
    CollisionFlags last = CollisionFlags::None;
    for (int i = 0; i < 60; ++i)
        last = c.move({0.1f, 0, 0.1f});
    EXPECT_NEAR(where(c).z, 1.5f, 1e-3f); // pressed against the wall
    EXPECT_NEAR(where(c).x, 6.0f, 1e-3f); // and the part along it was kept in full
    EXPECT_TRUE(any(last & CollisionFlags::Sides));
    EXPECT_FALSE(inAWall(c));

    // Walking away from the wall touches nothing.
    EXPECT_FALSE(any(c.move({0, 0, -0.1f}) & CollisionFlags::Sides));
}

struct ThroughCase {
    const char* name;
    glm::vec3 wallAt, wallSize;
    float wallYaw;
    glm::vec3 delta;
    // The character must end on the near side: dot(position, normal) <= limit.
    glm::vec3 normal;
    float limit;
    friend void PrintTo(const ThroughCase& c, std::ostream* os) { *os << c.name; }
};

class ControllerThroughWalls : public Controller, public ::testing::WithParamInterface<ThroughCase> {};

TEST_P(ControllerThroughWalls, NeverPassesThroughAWallEvenWithTenUnitsInOneCall) {
    const ThroughCase& t = GetParam();
    wall(t.wallAt, t.wallSize, t.wallYaw);
    auto& c = character({0, 0, 0});
    settle();
    const CollisionFlags flags = c.move(t.delta);
    EXPECT_TRUE(any(flags & CollisionFlags::Sides));
    EXPECT_LE(glm::dot(where(c), t.normal), t.limit + 1e-3f) << where(c).x << ", " << where(c).z;
    EXPECT_FALSE(inAWall(c));
}

INSTANTIATE_TEST_SUITE_P(
    Walls, ControllerThroughWalls,
    ::testing::Values(
        // A thin wall at x = 3 (face at 2.95): the centre stops at 2.45.
        ThroughCase{"ThinWall", {3, 0, 0}, {0.1f, 2, 20}, 0, {10, 0, 0}, {1, 0, 0}, 2.45f},
        ThroughCase{"ThickWall", {3.5f, 0, 0}, {1, 2, 20}, 0, {10, 0, 0}, {1, 0, 0}, 2.5f},
        ThroughCase{"WallBehind", {0, 0, -3}, {20, 2, 0.1f}, 0, {0, 0, -10}, {0, 0, -1}, 2.45f},
        // A thin wall turned 45 degrees across the diagonal, 3 units out.
        ThroughCase{"TurnedWallDiagonally",
                    {2.1213f, 0, 2.1213f},
                    {20, 2, 0.1f},
                    45,
                    {7.07f, 0, 7.07f},
                    {0.70710678f, 0, 0.70710678f},
                    2.45f},
        ThroughCase{"Block", {3, 0, 0}, {2, 2, 2}, 0, {10, 0, 0}, {1, 0, 0}, 1.5f}),
    [](const ::testing::TestParamInfo<ThroughCase>& info) { return std::string(info.param.name); });

TEST_F(Controller, PillarsAreRoundAndTheCharacterSlipsAroundThem) {
    auto& pillar = world.createObject("Pillar");
    pillar.transform().setPosition({3, 0, 0.3f});
    addSphere(pillar, 1.0f, false);
    auto& c = character({0, 0, 0});
    settle();
    for (int i = 0; i < 100; ++i)
        c.move({0.1f, 0, 0});
    // Hit off-centre, the round side pushes it aside and it walks on past.
    EXPECT_GT(where(c).x, 6.0f);
    EXPECT_LT(where(c).z, -0.5f);
    EXPECT_FALSE(inAWall(c));
}

TEST_F(Controller, StopsInAnInsideCornerAndWalksRoundAnOutsideOne) {
    wall({0, 0, 2.5f}, {20, 2, 1}); // face z = 2
    wall({2.5f, 0, 0}, {1, 2, 20}); // face x = 2
    auto& c = character({0, 0, 0});
    settle();
    c.move({10, 0, 10});
    EXPECT_NEAR(where(c).x, 1.5f, 1e-3f);
    EXPECT_NEAR(where(c).z, 1.5f, 1e-3f);
    for (int i = 0; i < 30; ++i)
        c.move({0.2f, 0, 0.2f}); // pushing on into the corner
    EXPECT_NEAR(where(c).x, 1.5f, 1e-3f);
    EXPECT_NEAR(where(c).z, 1.5f, 1e-3f);

    // An outside corner: slide along a block's side, then on past its end.
    engine::World other;
    auto& block = other.createObject("Block");
    block.transform().setPosition({0, 0, 2});
    addBox(block, {2, 2, 2}, false); // x -1..1, z 1..3
    auto& p = other.createObject("Player");
    p.transform().setPosition({-3, 0, 2});
    auto& pc = p.addComponent<CharacterController>();
    runFrames(other, 2);
    for (int i = 0; i < 60; ++i)
        pc.move({0.1f, 0, -0.05f});
    // Blocked at x = -1.5 while beside the block, then free once past z = 1 - 0.5.
    EXPECT_GT(p.transform().position().x, 1.0f);
    EXPECT_LT(p.transform().position().z, 1.0f);
}

TEST_F(Controller, StandsOnTheFloorAndNeverSinksBelowIt) {
    auto& c = character({0, 3, 0});
    EXPECT_FALSE(any(c.move({0, -1, 0}) & CollisionFlags::Below));
    EXPECT_FLOAT_EQ(where(c).y, 2.0f);
    EXPECT_FALSE(c.isGrounded());

    EXPECT_TRUE(any(c.move({0, -100, 0}) & CollisionFlags::Below));
    EXPECT_FLOAT_EQ(where(c).y, 0.0f);
    EXPECT_TRUE(c.isGrounded());

    // Walking on the floor keeps it there.
    c.move({1, 0, 0});
    EXPECT_TRUE(c.isGrounded());
    EXPECT_FLOAT_EQ(where(c).y, 0.0f);

    // Gravity that grows every frame and is never reset, as the player's is.
    auto& d = character({5, 1.5f, 0});
    float vy = 0;
    for (int i = 0; i < 120; ++i) {
        vy += -9.81f / 60.0f;
        d.move({0, vy / 60.0f, 0});
    }
    EXPECT_FLOAT_EQ(where(d).y, 0.0f);
    EXPECT_TRUE(d.isGrounded());
}

TEST_F(Controller, WalksThroughTriggerZonesAndOtherCharacters) {
    auto& zone = world.createObject("Zone");
    zone.transform().setPosition({2, 0, 0});
    addBox(zone, {1, 2, 4}, true);
    auto& other = world.createObject("Other");
    other.transform().setPosition({4, 0, 0});
    other.addComponent<engine::Rigidbody>();
    addSphere(other, 0.5f, false);
    auto& c = character({0, 0, 0});
    runFrames(world, 2);
    EXPECT_FALSE(any(c.move({6, 0, 0}) & CollisionFlags::Sides));
    EXPECT_NEAR(where(c).x, 6.0f, 1e-4f);
}

TEST_F(Controller, ADisabledControllerDoesNotMove) {
    auto& c = character({0, 0, 0});
    c.setEnabled(false);
    EXPECT_EQ(c.move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(where(c), glm::vec3(0, 0, 0));
}

TEST_F(Controller, ACharacterThatStartsInsideAWallIsPushedOut) {
    wall({0, 0, 0}, {4, 2, 1}); // z -0.5..0.5
    auto& c = character({0, 0, 0.3f});
    settle();
    c.move({0, 0, 0});
    EXPECT_FALSE(inAWall(c));
    EXPECT_NEAR(where(c).z, 1.0f, 1e-3f); // the nearer face, plus the radius
}

// A doorway 2.5 wide in a wall whose face is at z = 4.75: the frame's end is
// at x = -11. A character of radius 0.4 walks at 4 units a second for 2
// seconds from z = 3.5, at an angle to the wall's normal (positive: towards
// the doorway).
struct DoorCase {
    const char* name;
    float startX;
    float degrees;
    bool passes; // ends in the room beyond (z > 6); else held at the wall (z = 4.35)
    friend void PrintTo(const DoorCase& c, std::ostream* os) { *os << c.name; }
};

class ControllerDoorFrames : public Controller, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(ControllerDoorFrames, SlidesRoundADoorFrameItWalksIntoAndIsHeldByTheWallBeside) {
    const DoorCase& t = GetParam();
    wall({-18, 0, 5}, {14, 3, 0.5f});      // x -25..-11
    wall({-7.75f, 0, 5}, {1.5f, 3, 0.5f}); // x -8.5..-7
    auto& c = character({t.startX, 0, 3.5f});
    c.radius = 0.4f;
    settle();
    const float a = t.degrees * 3.14159265f / 180.0f;
    const glm::vec3 step = glm::vec3(std::sin(a), 0, std::cos(a)) * (4.0f / 60.0f);
    for (int i = 0; i < 120; ++i) {
        c.move(step);
        ASSERT_FALSE(inAWall(c)) << "frame " << i << " at " << where(c).x << ", " << where(c).z;
    }
    if (t.passes) {
        EXPECT_GT(where(c).z, 6.0f) << "held at " << where(c).x << ", " << where(c).z;
    } else {
        EXPECT_NEAR(where(c).z, 4.35f, 1e-3f);
        EXPECT_LT(where(c).x, -11.0f) << "it went round the frame";
    }
}

INSTANTIATE_TEST_SUITE_P(Doorway, ControllerDoorFrames,
                         ::testing::Values(
                             // Square on, half the body past the frame's end, or a little of it: it
                             // slips round it.
                             DoorCase{"SquareOnHalfInTheDoorway", -11.2f, 0.0f, true},
                             DoorCase{"SquareOnALittleInTheDoorway", -11.3f, 0.0f, true},
                             // Square on, the whole body in front of the wall: a wall holds it.
                             DoorCase{"SquareOnBeforeTheWall", -11.7f, 0.0f, false},
                             // A little off square, a step beside the frame: it slides along and in.
                             DoorCase{"SlightlyOffSquareBesideTheFrame", -11.5f, 5.0f, true},
                             DoorCase{"AtAnAngleAlongTheWall", -12.0f, 10.0f, true},
                             DoorCase{"AtAWideAngleAlongTheWall", -12.5f, 30.0f, true},
                             // Leaning away from the doorway it slides the way it leans.
                             DoorCase{"LeaningAwayFromTheDoorway", -11.2f, -30.0f, false}),
                         [](const ::testing::TestParamInfo<DoorCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
