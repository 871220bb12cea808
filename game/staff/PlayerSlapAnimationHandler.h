#pragma once
// The player's slap: running into an employee makes the player punch and the
// employee hurry for a while (EmployAi_Assigning_Work::SpeedUpEmployee).
#include "engine/core/component.h"

namespace engine {
class Animator;
class GameObject;
} // namespace engine
namespace Character::Scripts {
class CharacterMovement;
}

class PlayerSlapAnimationHandler : public engine::Component {
public:
    // Trigger "Punch"; taken from this object at start.
    engine::Animator* anim = nullptr;
    // The slap effect, shown by the punch animation.
    engine::GameObject* punchParticle = nullptr;
    // Kept for the scene; not used.
    Character::Scripts::CharacterMovement* characterMovement = nullptr;

    void visitFields(engine::FieldVisitor& v) override;
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

    void EnablePunchParticle();
};
