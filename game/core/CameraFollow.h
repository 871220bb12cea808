#pragma once
// The camera rig: glides after its target once per frame, after everything
// else has moved. Other components point it elsewhere for a moment and back.
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace engine {
class Transform;
}

class CameraFollow : public engine::Component {
public:
    // None: the camera stands still.
    engine::Transform* target = nullptr;
    // Share of the remaining distance closed per frame (not per second).
    float smoothSpeed = 0.125f;
    glm::vec3 offset{0.0f};

    void visitFields(engine::FieldVisitor& v) override;
    void lateUpdate() override;
};
