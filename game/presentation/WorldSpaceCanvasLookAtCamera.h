#pragma once
// Keeps a world-space label canvas turned towards the session's chair-label
// target, so labels over the chairs stay readable.
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"

class WorldSpaceCanvasLookAtCamera : public engine::Component {
public:
    engine::Transform* canvasRectTransform = nullptr;
    engine::Transform* targetObject = nullptr;

    void visitFields(engine::FieldVisitor& v) override {
        v.visit("canvasRectTransform", canvasRectTransform);
        v.visit("targetObject", targetObject);
    }
    void start() override;
    void update() override;
};
