#pragma once
// Drives the player model's walk and run animation from the movement: the
// "Move" flag follows the movement's events, and the walk-to-run blend and
// playback speed follow the walking speed.
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/weak_ref.h"

namespace engine {
class Animator;
}

namespace Character::Scripts {

class CharacterMovement;

class CharacterAnimatorController : public engine::Component {
public:
    engine::Animator* animator = nullptr;
    CharacterMovement* characterMovement = nullptr;
    static constexpr std::string_view Move = "Move";
    static constexpr std::string_view Blend = "Blend";
    // The last blend value.
    float speed = 1.0f;
    // The model's fixed local position and local rotation angles.
    glm::vec3 move{0.0f};

    void visitFields(engine::FieldVisitor& v) override;
    void onEnable() override;
    void update() override;
    void onDestroy() override;

    void PlayeMoveAnimation(bool value);
    void MoveNow() { PlayeMoveAnimation(true); }
    void StopNow() { PlayeMoveAnimation(false); }
    // Blend = value; above 0.5 the run plays at half speed.
    void AdjustSpeed(float value);

private:
    void unsubscribe();
    // The movement whose events carry our handlers, so they are added once
    // however often the model is shown again, and removed from where they are.
    engine::WeakRef<CharacterMovement> subscribed_;
};

} // namespace Character::Scripts
