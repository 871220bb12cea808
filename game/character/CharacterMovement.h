#pragma once
// The player's walking under the joystick. Stick input is turned into a floor
// direction by the camera's orientation; the character turns towards it at a
// limited rate and always walks forward along its facing at Speed units per
// second. Gravity only ever accumulates: the floor holds the character up.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"

namespace engine {
class Animator;
class Camera;
class CharacterController;
class Joystick;
} // namespace engine

namespace Character::Scripts {

class CharacterMovement : public engine::Component {
public:
    engine::CharacterController* characterController = nullptr;
    engine::Joystick* dynamicJoystick = nullptr;
    // Units per second; replaced by the stored player speed in CheckSpeed, and
    // raised and lowered directly by the speed power-up.
    int Speed = 1;
    // The facing the character turns to.
    glm::quat quaternion{1.0f, 0.0f, 0.0f, 0.0f};
    // Raised on every frame with walking input.
    engine::CallbackList<> MoveEvent;
    // Raised once when walking input ends.
    engine::CallbackList<> StopEvent;
    bool move = false;
    glm::vec3 playerVelocity{0.0f};
    float gravityValue = -9.81f;
    engine::Animator* playerAnimator = nullptr;
    engine::Camera* cameram = nullptr;

    void visitFields(engine::FieldVisitor& v) override;
    void start() override;
    void update() override;

    // Speed = the stored player speed of the current environment.
    void CheckSpeed();

private:
    void stopWalking();
    bool warnedNoController_ = false;
    bool warnedNoJoystick_ = false;
    bool warnedNoCamera_ = false;
};

} // namespace Character::Scripts
