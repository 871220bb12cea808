#pragma once
// A staggered pop-in: each active object of the list grows from ScaleStart to
// ScaleEnd, one DelayFactor after the other.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/tween/ease.h"

class AssignMultipleScaleOnStart : public engine::Component {
public:
    glm::vec3 ScaleStart{0.0f};
    glm::vec3 ScaleEnd{1.0f};
    std::vector<engine::Transform*> ObjToScale;
    float speed = 0.0f; // seconds per pop-in
    bool OnEnableBool = false;
    float DelayFactor = 0.0f;  // seconds added per object
    float initialDelay = 0.0f; // seconds before the first
    engine::Ease SpeedType = engine::Ease::Linear;

    void visitFields(engine::FieldVisitor& v) override;
    void onEnable() override;
    void onDestroy() override;

    void AssignScales();
    // Every active object straight to ScaleEnd.
    void SkipAnimation();
    // Pauses the tweens of every object of the list.
    void DisableAll();
};
