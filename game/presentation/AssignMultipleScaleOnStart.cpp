/*
 * Runs scale tweens over a list of transforms, either staggered or with zero duration.
 * AssignScales and SkipAnimation both pause an object's earlier tweens before resetting its scale,
 * so either may be called while a pop-in is still running. Null and inactive entries are passed
 * over in both.
 */
#include "game/presentation/AssignMultipleScaleOnStart.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_engine.h"

void AssignMultipleScaleOnStart::visitFields(engine::FieldVisitor& v) {
    v.visit("ScaleStart", ScaleStart);
    v.visit("ScaleEnd", ScaleEnd);
    v.visit("ObjToScale", ObjToScale);
    v.visit("speed", speed);
    v.visit("OnEnableBool", OnEnableBool);
    v.visit("DelayFactor", DelayFactor);
    v.visit("initialDelay", initialDelay);
    engine::visitNamedEnum(v, "SpeedType", SpeedType);
}

void AssignMultipleScaleOnStart::onEnable() {
    if (!ObjToScale.empty() && OnEnableBool) AssignScales();
}

void AssignMultipleScaleOnStart::onDestroy() {
    DisableAll();
}

void AssignMultipleScaleOnStart::AssignScales() {
    engine::TweenEngine& tweens = engine::tweens(world());
    float delay = initialDelay;
    for (engine::Transform* t : ObjToScale) {
        // Hidden objects take no slot, so the visible ones pop in without gaps.
        if (!t || !t->gameObject().activeSelf()) continue;
        // Pausing comes first; an older tween still running would go on writing the scale
        // alongside the new one.
        tweens.pause(*t);
        t->setLocalScale(ScaleStart);
        tweens.scale(*t, ScaleEnd, speed).ease(SpeedType).delay(delay).link(*this);
        // Grows only for objects that got a tween. With initialDelay 0.2 and DelayFactor 0.1,
        // three active objects start at 0.2, 0.3 and 0.4 seconds, even with a hidden one between
        // them.
        delay += DelayFactor;
    }
}

void AssignMultipleScaleOnStart::SkipAnimation() {
    engine::TweenEngine& tweens = engine::tweens(world());
    for (engine::Transform* t : ObjToScale) {
        if (!t || !t->gameObject().activeSelf()) continue;
        tweens.pause(*t);
        t->setLocalScale(ScaleStart);
        // The end scale is set through a tween of zero length, not directly, so it is the tween
        // engine that applies it.
        tweens.scale(*t, ScaleEnd, 0.0f).link(*this);
    }
}

void AssignMultipleScaleOnStart::DisableAll() {
    // Pausing matches tweens by address and touches no transform, so entries
    // already destroyed (children go before their parent) are harmless here.
    engine::TweenEngine& tweens = engine::tweens(world());
    for (engine::Transform* t : ObjToScale)
        if (t) tweens.pause(*t);
}
