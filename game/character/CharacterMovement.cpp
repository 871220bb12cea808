/*
 * Walks the player from the joystick, one frame at a time. update turns the stick into a world
 * direction through the camera, steps the facing towards it, then moves the character controller
 * forward and down. MoveEvent and StopEvent tell listeners, such as the animation controller,
 * about walking, with the move flag remembering the state between frames. Speed is loaded once in
 * start and again whenever CheckSpeed is called.
 */
#include "game/character/CharacterMovement.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rotation_math.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/joystick.h"
#include "engine/physics/character_controller.h"
#include "game/core/Player_Prefs_Manager.h"
#include "game/core/SalonGame.h"

namespace Character::Scripts {

namespace {

constexpr float kTurnDegreesPerSecond = 1000.0f;
// The blend weight reaches 1 once a frame lasts 0.01 seconds or more, so only faster frame rates
// smooth the facing: at 200 frames per second each frame covers half the gap.
constexpr float kFacingBlendPerSecond = 100.0f;
// Shorter vectors normalise to zero.
constexpr float kNormaliseEpsilon = 0.00001f;

glm::vec3 normalisedOrZero(glm::vec3 v) {
    const float length = glm::length(v);
    return length > kNormaliseEpsilon ? v / length : glm::vec3(0.0f);
}

// The look rotation along d reduced to its turn about the vertical axis: the
// camera looks down at the floor, so d leans downwards, and only its heading
// counts.
glm::quat headingOf(glm::vec3 d) {
    if (d == glm::vec3(0.0f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    // A direction almost parallel to the up vector leaves the look rotation undefined, so another
    // up axis is used.
    if (std::abs(glm::dot(d, up)) > 0.9999f) up = glm::vec3(0.0f, 0.0f, 1.0f);
    glm::quat look = glm::quatLookAtLH(d, up);
    // Keeping only y and w leaves a pure turn about the vertical axis, but no longer of unit
    // length, hence the division below.
    look.x = 0.0f;
    look.z = 0.0f;
    const float length = glm::length(look);
    return length > 1e-6f ? look / length : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Normalised linear blend along the shorter way.
glm::quat blendRotation(glm::quat from, glm::quat to, float t) {
    // A quaternion and its negative are the same rotation; a negative dot product means the blend
    // would go the long way round.
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(from * (1.0f - t) + to * t);
}

} // namespace

void CharacterMovement::visitFields(engine::FieldVisitor& v) {
    v.visit("characterController", characterController);
    v.visit("dynamicJoystick", dynamicJoystick);
    v.visit("Speed", Speed);
    v.visit("quaternion", quaternion);
    v.visit("move", move);
    v.visit("playerVelocity", playerVelocity);
    v.visit("gravityValue", gravityValue);
    v.visit("playerAnimator", playerAnimator);
    v.visit("cameram", cameram);
}

void CharacterMovement::start() {
    CheckSpeed();
}

void CharacterMovement::CheckSpeed() {
    // Without the preferences manager, Speed keeps the value it had.
    if (Player_Prefs_Manager* prefs =
            Salon::get(*this, &GameManager::Player_Prefs_Manager, "Player_Prefs_Manager"))
        Speed = prefs->Get_Player_Speed();
}

void CharacterMovement::stopWalking() {
    if (!move) return;
    // Cleared before the event is raised, so a listener that reads move already sees false.
    move = false;
    StopEvent.raise();
}

void CharacterMovement::update() {
    if (!dynamicJoystick) {
        if (!warnedNoJoystick_)
            engine::logWarning("CharacterMovement on '" + gameObject().path() +
                               "': field 'dynamicJoystick' is not set; the player cannot walk");
        warnedNoJoystick_ = true;
        return;
    }
    const float h = dynamicJoystick->horizontal();
    const float v = dynamicJoystick->vertical();
    if (h == 0.0f && v == 0.0f) {
        // Released: no turning, no walking and no gravity this frame.
        stopWalking();
        return;
    }

    const float dt = world().time().deltaTime;
    engine::Transform& self = transform();
    const glm::vec3 input(h, 0.0f, v);
    glm::vec3 worldInput = input;
    if (cameram) {
        worldInput = cameram->transform().transformDirection(input);
    } else if (!warnedNoCamera_) {
        engine::logWarning("CharacterMovement on '" + gameObject().path() +
                           "': field 'cameram' is not set; the stick walks along the world axes");
        warnedNoCamera_ = true;
    }
    const glm::vec3 d = normalisedOrZero(worldInput);

    // Tests the raw stick, not d. Input too small to normalise stops the walking, yet the frame
    // still goes on to apply gravity.
    if (normalisedOrZero(input) != glm::vec3(0.0f)) {
        // Steps from the current rotation, so the target is at most one frame's turn ahead.
        quaternion = engine::rotateTowards(self.rotation(), headingOf(d), kTurnDegreesPerSecond * dt);
        MoveEvent.raise();
        move = true;
    } else {
        stopWalking();
    }

    self.setRotation(blendRotation(self.rotation(), quaternion, std::min(1.0f, kFacingBlendPerSecond * dt)));

    if (!characterController) {
        if (!warnedNoController_)
            engine::logWarning(
                "CharacterMovement on '" + gameObject().path() +
                "': field 'characterController' is not set; the player turns but does not move");
        warnedNoController_ = true;
        return;
    }
    // Uses the facing, not the stick, so the path curves during a turn and a half-pushed stick
    // walks at full speed. Speed 4 over 0.02 seconds moves 0.08 units.
    if (move) characterController->move(self.forward() * dt * static_cast<float>(Speed));
    // Never reset: the floor's collision keeps the character from sinking.
    playerVelocity.y += gravityValue * dt;
    // Velocity times dt gives this frame's fall, made as a separate move after the walking step.
    characterController->move(playerVelocity * dt);
}

} // namespace Character::Scripts
