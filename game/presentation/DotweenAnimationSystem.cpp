/*
 * Starts up to three tweens on the component's own transform, one each for position, rotation and
 * scale, and pauses them when the object is hidden. Showing the object leads to PlayAnimation if
 * PlayOnEnable is set; otherwise other code has to call it. Ease, loop count and the real-time
 * switch are shared, while duration, delay and loop type belong to each kind.
 */
#include "game/presentation/DotweenAnimationSystem.h"

#include "engine/core/transform.h"
#include "engine/tween/tween_engine.h"

void DotweenAnimationSystem::visitFields(engine::FieldVisitor& v) {
    v.visit("LoopMode", LoopMode);
    v.visit("Movement", Movement);
    v.visit("Rotation_", Rotation_);
    v.visit("Scale", Scale);
    engine::visitNamedEnum(v, "ease", ease);
    v.visit("PlayOnEnable", PlayOnEnable);
    v.visit("enablePositionAnimation", enablePositionAnimation);
    v.visit("LocalPosition", LocalPosition);
    v.visit("positionSpeed", positionSpeed);
    engine::visitNamedEnum(v, "PositionLoopType", PositionLoopType);
    v.visit("PositionDelay", PositionDelay);
    v.visit("enableRotationAnimation", enableRotationAnimation);
    v.visit("LocalRotation", LocalRotation);
    v.visit("rotationSpeed", rotationSpeed);
    engine::visitNamedEnum(v, "RotationLoopType", RotationLoopType);
    v.visit("RotationDelay", RotationDelay);
    v.visit("enableScaleAnimation", enableScaleAnimation);
    engine::visitNamedEnum(v, "ScaleLoopType", ScaleLoopType);
    v.visit("ScaleDelay", ScaleDelay);
    v.visit("scaleSpeed", scaleSpeed);
    v.visit("Out_Of_TimeScale", Out_Of_TimeScale);
}

void DotweenAnimationSystem::onEnable() {
    // Only the automatic start depends on PlayOnEnable; onDisable stops the tweens however they
    // were started.
    if (PlayOnEnable) PlayAnimation();
}

void DotweenAnimationSystem::onDisable() {
    StopAnimation();
}

void DotweenAnimationSystem::PlayAnimation() {
    engine::TweenEngine& tweens = engine::tweens(world());
    engine::Transform& t = transform();
    // The speed fields are passed as durations, so a larger value moves more slowly: positionSpeed
    // 2 with Yoyo takes 2 seconds out and 2 seconds back.
    if (enablePositionAnimation) {
        engine::TweenHandle h = LocalPosition ? tweens.localMove(t, Movement, positionSpeed)
                                              : tweens.move(t, Movement, positionSpeed);
        h.ease(ease).loops(LoopMode, PositionLoopType).delay(PositionDelay).realtime(Out_Of_TimeScale);
    }
    if (enableRotationAnimation) {
        engine::TweenHandle h = LocalRotation ? tweens.localRotate(t, Rotation_, rotationSpeed)
                                              : tweens.rotate(t, Rotation_, rotationSpeed);
        h.ease(ease).loops(LoopMode, RotationLoopType).delay(RotationDelay).realtime(Out_Of_TimeScale);
    }
    // Scale has no local or world choice, unlike the two kinds above.
    if (enableScaleAnimation)
        tweens.scale(t, Scale, scaleSpeed)
            .ease(ease)
            .loops(LoopMode, ScaleLoopType)
            .delay(ScaleDelay)
            .realtime(Out_Of_TimeScale);
}

void DotweenAnimationSystem::StopAnimation() {
    // No handles are kept from PlayAnimation, so the tweens are reached through the transform they
    // act on.
    engine::tweens(world()).pause(transform());
}
