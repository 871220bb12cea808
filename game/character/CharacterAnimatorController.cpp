#include "game/character/CharacterAnimatorController.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/transform.h"
#include "game/character/CharacterMovement.h"

namespace Character::Scripts {

namespace {
// Walking speeds from the start of the blend to a full run.
constexpr float kWalkSpeed = 4.0f;
constexpr float kBlendRange = 6.0f;
} // namespace

void CharacterAnimatorController::visitFields(engine::FieldVisitor& v) {
    v.visit("animator", animator);
    v.visit("characterMovement", characterMovement);
    v.visit("speed", speed);
    v.visit("move", move);
}

void CharacterAnimatorController::onEnable() {
    if (!characterMovement) return;
    if (subscribed_.get() == characterMovement) return;
    unsubscribe();
    characterMovement->MoveEvent.add(this, &CharacterAnimatorController::MoveNow);
    characterMovement->StopEvent.add(this, &CharacterAnimatorController::StopNow);
    subscribed_ = characterMovement;
}

void CharacterAnimatorController::onDestroy() {
    unsubscribe();
}

void CharacterAnimatorController::unsubscribe() {
    // A movement destroyed before us took its lists with it.
    if (CharacterMovement* movement = subscribed_) {
        movement->MoveEvent.remove(this, &CharacterAnimatorController::MoveNow);
        movement->StopEvent.remove(this, &CharacterAnimatorController::StopNow);
    }
    subscribed_.reset();
}

void CharacterAnimatorController::update() {
    // Pins the model to its parent whatever the clips do to it.
    transform().setLocalPosition(move);
    transform().setLocalEulerAngles(move);
    if (!characterMovement) return;
    speed = std::clamp((static_cast<float>(characterMovement->Speed) - kWalkSpeed) / kBlendRange, 0.0f, 1.0f);
    AdjustSpeed(speed);
}

void CharacterAnimatorController::PlayeMoveAnimation(bool value) {
    if (animator) animator->setBool(Move, value);
}

void CharacterAnimatorController::AdjustSpeed(float value) {
    if (!animator) return;
    animator->setFloat(Blend, value);
    animator->speed = value > 0.5f ? 0.5f : 1.0f;
}

} // namespace Character::Scripts
