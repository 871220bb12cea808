/*
 * Checks what a character's model shows while its movement component walks: blend value, playback
 * speed and move flag. The fixture chains a scripted stick through the joystick input to the
 * movement, whose speed and events the controller on the child model turns into animator values. A
 * test changes the script or the speed, steps the world, then reads the animator, since the values
 * follow during a step.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/input/joystick.h"
#include "engine/physics/character_controller.h"
#include "game/character/CharacterAnimatorController.h"
#include "game/character/CharacterMovement.h"
#include "tests/game/support/session_fixture.h"

namespace {

using Character::Scripts::CharacterAnimatorController;
using Character::Scripts::CharacterMovement;

struct AnimatorTest : gametest::SessionFixture {
    engine::ScriptedJoystick script;
    // Keeps the address of `script`, which is therefore declared first: members are built in this
    // order and destroyed in reverse.
    engine::JoystickInput input{&script};
    CharacterMovement* movement = nullptr;
    engine::Animator* animator = nullptr;
    CharacterAnimatorController* controller = nullptr;

    void SetUp() override {
        SessionFixture::SetUp();
        world.addSystem(input);
        auto& stick = world.createObject("Joystick").addComponent<engine::Joystick>();
        input.bind(stick);
        auto& player = world.createObject("Player");
        movement = &player.addComponent<CharacterMovement>();
        movement->characterController = &player.addComponent<engine::CharacterController>();
        movement->dynamicJoystick = &stick;

        // The model sits below the player, inactive until its references are set.
        auto& model = world.createObject("Model", &player);
        model.setActive(false);
        animator = &model.addComponent<engine::Animator>();
        controller = &model.addComponent<CharacterAnimatorController>();
        controller->animator = animator;
        controller->characterMovement = movement;
        model.setActive(true);
    }
    // The world belongs to the base fixture and outlives `input`, so the system is taken out
    // before it is destroyed.
    void TearDown() override { world.removeSystem(input); }
};

TEST_F(AnimatorTest, BlendAndPlaybackSpeedFollowTheWalkingSpeed) {
    // Blend is (speed - 4) / 6 held within 0 and 1: 7 gives 0.5, while 2 and 15 land on the
    // limits. Playback drops from 1 to 0.5 between speeds 7 and 8.
    struct Case {
        int speed;
        float blend;
        float playback;
    } const cases[] = {{2, 0, 1},          {4, 0, 1},     {5, 0.1667f, 1}, {7, 0.5f, 1},
                       {8, 0.6667f, 0.5f}, {10, 1, 0.5f}, {15, 1, 0.5f}};
    world.step(); // start reads the stored speed
    for (const Case& c : cases) {
        movement->Speed = c.speed;
        world.step();
        EXPECT_NEAR(animator->getFloat("Blend"), c.blend, 1e-4f) << "Speed " << c.speed;
        EXPECT_EQ(animator->speed, c.playback) << "Speed " << c.speed;
        EXPECT_NEAR(controller->speed, c.blend, 1e-4f) << "Speed " << c.speed;
    }
}

TEST_F(AnimatorTest, SpeedPowerUpOnAFreshStoreBlendsTowardsTheRunAtHalfPlayback) {
    world.step();
    // The sum below rests on this base: 4 + 5 = 9, and (9 - 4) / 6 = 0.8333.
    ASSERT_EQ(movement->Speed, 4);
    EXPECT_EQ(animator->getFloat("Blend"), 0.0f);
    EXPECT_EQ(animator->speed, 1.0f);

    movement->Speed += 5; // what the speed power-up adds
    world.step();
    EXPECT_NEAR(animator->getFloat("Blend"), 0.8333f, 1e-4f);
    EXPECT_EQ(animator->speed, 0.5f);
}

TEST_F(AnimatorTest, MoveFlagFollowsTheWalkAndTheModelStaysPinnedToThePlayer) {
    engine::Transform& model = controller->transform();
    // The model is moved and turned off its place first, so the zero position and identity
    // rotation below can come just from the controller's pinning.
    model.setLocalPosition({0.3f, 0.1f, -0.2f});
    model.setLocalEulerAngles({0, 40, 0});
    script.set(0, 1);
    world.step();
    EXPECT_TRUE(animator->getBool("Move"));
    EXPECT_EQ(model.localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(model.localRotation(), glm::quat(1, 0, 0, 0));

    script.set(0, 0);
    world.step();
    EXPECT_FALSE(animator->getBool("Move"));

    // Shown again, it still answers each event once; destroyed, it leaves the lists.
    model.gameObject().setActive(false);
    model.gameObject().setActive(true);
    EXPECT_EQ(movement->MoveEvent.size(), 1u);
    world.destroyImmediate(model.gameObject());
    EXPECT_EQ(movement->MoveEvent.size(), 0u);
    EXPECT_EQ(movement->StopEvent.size(), 0u);
    // Walking once more raises the move event with the model gone; a handler left in the list
    // would be called on a destroyed component.
    script.set(0, 1);
    world.step();
    EXPECT_TRUE(movement->move);
}

} // namespace
