#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/camera/camera.h"
#include "engine/input/joystick.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "game/character/CharacterMovement.h"
#include "tests/game/support/session_fixture.h"

namespace {

using Character::Scripts::CharacterMovement;

// Heading of a rotation in degrees, in (-180, 180]: 0 faces +z, 90 faces +x.
float headingOf(const engine::Transform& t) {
    const glm::vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

struct MovementTest : gametest::SessionFixture {
    engine::ScriptedJoystick script;
    engine::JoystickInput input{&script};
    engine::Joystick* stick = nullptr;
    engine::Camera* camera = nullptr;
    CharacterMovement* movement = nullptr;
    std::string events; // 'M' per MoveEvent, 'S' per StopEvent

    void SetUp() override {
        SessionFixture::SetUp();
        world.addSystem(input);
        stick = &world.createObject("Joystick").addComponent<engine::Joystick>();
        input.bind(*stick);
        // The scene's camera looks down at the floor at an angle.
        auto& cam = world.createObject("Camera");
        cam.transform().setPosition({0, 10, -10});
        cam.transform().setEulerAngles({45, 0, 0});
        camera = &cam.addComponent<engine::Camera>();

        auto& player = world.createObject("Player");
        auto& controller = player.addComponent<engine::CharacterController>();
        movement = &player.addComponent<CharacterMovement>();
        movement->characterController = &controller;
        movement->dynamicJoystick = stick;
        movement->cameram = camera;
        movement->MoveEvent.add(this, [this] { events += 'M'; });
        movement->StopEvent.add(this, [this] { events += 'S'; });
    }
    void TearDown() override { world.removeSystem(input); }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.step();
    }
    engine::Transform& player() { return movement->transform(); }
    glm::vec3 where() { return player().position(); }
};

TEST_F(MovementTest, FreshStoreWalksFourUnitsPerSecondAlongTheCameraHeading) {
    script.set(0, 1);
    frames(60);
    EXPECT_EQ(movement->Speed, 4);
    EXPECT_NEAR(where().x, 0.0f, 1e-4f);
    EXPECT_NEAR(where().z, 4.0f, 1e-3f); // the camera's tilt does not shorten the walk
    EXPECT_NEAR(where().y, 0.0f, 1e-4f); // gravity pulls, the floor holds
}

TEST_F(MovementTest, StartReadsTheStoredSpeedOfTheCurrentEnvironment) {
    store.setInt("0PlayerSpeed", 6);
    store.setInt("1PlayerSpeed", 7);
    useEnvironment(1);
    world.step();
    EXPECT_EQ(movement->Speed, 7);
    useEnvironment(0);
    movement->CheckSpeed();
    EXPECT_EQ(movement->Speed, 6);
}

TEST_F(MovementTest, TurnsTowardTheStickAtMostAThousandDegreesPerSecondThenWalksAlongTheFacing) {
    // Camera turned 30 degrees: stick right means a heading of 120 degrees.
    camera->transform().setEulerAngles({45, 30, 0});
    script.set(1, 0);
    world.step();
    EXPECT_NEAR(headingOf(player()), 1000.0f / 60.0f, 1e-3f);
    // It walks along its new facing at once, not along the stick.
    const glm::vec3 firstStep = where();
    EXPECT_NEAR(glm::degrees(std::atan2(firstStep.x, firstStep.z)), 1000.0f / 60.0f, 1e-2f);
    EXPECT_NEAR(glm::length(glm::vec2(firstStep.x, firstStep.z)), 4.0f / 60.0f, 1e-4f);

    frames(7); // 120 / 16.67 degrees: the eighth frame reaches the heading
    EXPECT_NEAR(headingOf(player()), 120.0f, 1e-3f);
    const glm::vec3 before = where();
    frames(30);
    const glm::vec3 walked = where() - before;
    EXPECT_NEAR(walked.x, 2.0f * std::sin(glm::radians(120.0f)), 1e-3f);
    EXPECT_NEAR(walked.z, 2.0f * std::cos(glm::radians(120.0f)), 1e-3f);
}

TEST_F(MovementTest, ReleasingTheStickStopsAtOnceAndSkipsGravityThatFrame) {
    script.set(0, 1);
    frames(10);
    const glm::vec3 at = where();
    const glm::vec3 velocity = movement->playerVelocity;
    ASSERT_LT(velocity.y, 0.0f);

    script.set(0, 0);
    world.step();
    EXPECT_EQ(where(), at); // no sliding
    EXPECT_EQ(movement->playerVelocity, velocity);
    EXPECT_FALSE(movement->move);
    frames(5);
    EXPECT_EQ(where(), at);
    EXPECT_EQ(movement->playerVelocity, velocity);
    EXPECT_EQ(events, std::string(10, 'M') + "S");
}

TEST_F(MovementTest, DeflectionTooSmallToNormaliseTurnsNothingAndStopsTheWalk) {
    script.set(1, 0);
    frames(10);
    const glm::vec3 at = where();
    const glm::quat facing = player().rotation();
    const float fallSpeed = movement->playerVelocity.y;

    script.set(1e-6f, 0); // not zero, but shorter than the normalising threshold
    world.step();
    EXPECT_EQ(events, std::string(10, 'M') + "S");
    EXPECT_FALSE(movement->move);
    EXPECT_LT(glm::length(player().rotation() - facing), 1e-6f);
    EXPECT_NEAR(where().x, at.x, 1e-6f);
    EXPECT_NEAR(where().z, at.z, 1e-6f);
    // Unlike a released stick, this frame still has gravity.
    EXPECT_NEAR(movement->playerVelocity.y, fallSpeed - 9.81f / 60.0f, 1e-5f);

    world.step();
    EXPECT_EQ(events, std::string(10, 'M') + "S"); // raised once
}

TEST_F(MovementTest, DisabledComponentNeitherMovesNorTurnsNorRaisesEvents) {
    movement->setEnabled(false);
    script.set(1, 0);
    frames(30);
    EXPECT_EQ(where(), glm::vec3(0.0f));
    EXPECT_EQ(player().rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(movement->playerVelocity, glm::vec3(0.0f));
    EXPECT_TRUE(events.empty());

    movement->setEnabled(true);
    world.step();
    EXPECT_EQ(events, "M");
    EXPECT_GT(where().x, 0.0f);
}

TEST_F(MovementTest, EventsFollowTheStickFrameByFrame) {
    const double frame = 1.0 / 60.0;
    script.push(0, 1, 3 * frame);
    script.push(0, 0, 2 * frame);
    script.push(-1, 0, 1 * frame);
    struct Expect {
        const char* events;
        bool move;
    } const perFrame[] = {{"M", true},     {"MM", true},    {"MMM", true},     {"MMMS", false},
                          {"MMMS", false}, {"MMMSM", true}, {"MMMSMS", false}, {"MMMSMS", false}};
    for (const Expect& e : perFrame) {
        world.step();
        EXPECT_EQ(events, e.events) << "frame " << world.time().frameCount;
        EXPECT_EQ(movement->move, e.move) << "frame " << world.time().frameCount;
    }
}

TEST_F(MovementTest, WalkingIntoAWallSlidesAlongItAndNeverPassesThrough) {
    auto& wall = world.createObject("Wall");
    wall.transform().setPosition({0, 0, 3});
    wall.addComponent<engine::BoxCollider>().size = {40, 2, 1}; // its face is at z = 2.5
    frames(3);                                                  // the wall's size reaches the physics

    script.set(0.5f, 1); // about 35 degrees off the wall's normal
    const float radius = movement->characterController->radius;
    for (int i = 0; i < 120; ++i) {
        world.step();
        ASSERT_LE(where().z, 2.5f - radius + 1e-3f) << "frame " << i;
    }
    EXPECT_NEAR(where().z, 2.5f - radius, 1e-3f); // pressed against it
    // The part of each step along the wall is kept: most of 8 units x sin 35.3.
    EXPECT_GT(where().x, 4.5f);
}

} // namespace
