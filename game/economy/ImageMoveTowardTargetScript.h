#pragma once
// One flying coin image of the coin effect.
#include "engine/core/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_callback.h"
#include "game/core/ReferenceCheck.h"

namespace engine {
class AudioClip;
class GameObject;
class Image;
class Transform;
} // namespace engine

class ImageMoveTowardTargetScript : public engine::Component {
public:
    engine::Transform* rect = nullptr;
    // Flight time in seconds.
    float MoveSpeed = 0.25f;
    engine::Image* IconShow = nullptr;
    engine::GameObject* trailRenderer = nullptr;

    void visitFields(engine::FieldVisitor& v) override;

    // Flies to target's current world position; on landing runs
    // afterreacheventrun (if any) and hides the coin. audioclip, coincheck and
    // scalesize have no effect.
    void SetData(engine::Transform* target, engine::TweenCallback afterreacheventrun,
                 engine::AudioClip* audioclip, engine::Ease easetype, bool coincheck, float scalesize);

private:
    void landed();

    // The landing call of the flight under way; kept here because the tween's
    // own completion has room only for a pointer back to this coin.
    engine::TweenCallback afterReach_;
    ReferenceCheck refs_;
};
