/*
 * Moves a coin to a target with one tween and then reports the landing. SetData stores the
 * callback and starts the tween, whose completion calls landed to run the callback and hide the
 * coin.
 */
#include "game/economy/ImageMoveTowardTargetScript.h"

#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween_engine.h"
#include "engine/ui/image.h"

void ImageMoveTowardTargetScript::visitFields(engine::FieldVisitor& v) {
    v.visit("rect", rect);
    v.visit("MoveSpeed", MoveSpeed);
    v.visit("IconShow", IconShow);
    v.visit("trailRenderer", trailRenderer);
}

void ImageMoveTowardTargetScript::SetData(engine::Transform* target, engine::TweenCallback afterreacheventrun,
                                          engine::AudioClip*, engine::Ease easetype, bool, float) {
    // Without a target the callback is neither kept nor run.
    if (refs_.missing(target, *this, "ImageMoveTowardTargetScript.SetData target", "the coin does not fly"))
        return;
    afterReach_ = std::move(afterreacheventrun);
    // The position is read once, so a target that moves later is not followed.
    engine::tweens(world())
        .move(transform(), target->position(), MoveSpeed)
        .ease(easetype)
        .onComplete([this] { landed(); });
}

void ImageMoveTowardTargetScript::landed() {
    // Moved out first: the call may start another flight of this coin.
    engine::TweenCallback call = std::move(afterReach_);
    if (call) call();
    gameObject().setActive(false);
}
