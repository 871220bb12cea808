#pragma once
// A designer's looping move, rotate and scale of its own object: each kind
// switched on runs its own tween, all with the same ease and loop count.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/tween/ease.h"
#include "engine/tween/loop_type.h"

class DotweenAnimationSystem : public engine::Component {
public:
    // Loops of every tween; -1 never stops.
    int LoopMode = -1;
    glm::vec3 Movement{0.0f};
    glm::vec3 Rotation_{0.0f}; // Euler degrees
    glm::vec3 Scale{0.0f};
    engine::Ease ease = engine::Ease::Linear;
    bool PlayOnEnable = true;

    bool enablePositionAnimation = false;
    bool LocalPosition = false;
    float positionSpeed = 1.0f; // seconds per pass
    engine::LoopType PositionLoopType = engine::LoopType::Yoyo;
    float PositionDelay = 0.0f;

    bool enableRotationAnimation = false;
    bool LocalRotation = false;
    float rotationSpeed = 1.0f;
    engine::LoopType RotationLoopType = engine::LoopType::Yoyo;
    float RotationDelay = 0.0f;

    bool enableScaleAnimation = false;
    engine::LoopType ScaleLoopType = engine::LoopType::Yoyo;
    float ScaleDelay = 0.0f;
    float scaleSpeed = 1.0f;

    // Play on real time, unaffected by the game's time scale.
    bool Out_Of_TimeScale = false;

    void visitFields(engine::FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

    void PlayAnimation();
    // Pauses every tween of this object's transform; PlayAnimation starts new
    // ones from wherever it was left.
    void StopAnimation();
};
