#pragma once
// A constant spinner: turns its object about its own axes every frame (not
// per second). The current world rotation's x, y and z parts are added to the
// step, as the designers tuned the spin with them in.
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/transform.h"

class SpriteRotator : public engine::Component {
public:
    // Degrees per frame.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    void visitFields(engine::FieldVisitor& v) override {
        v.visit("x", x);
        v.visit("y", y);
        v.visit("z", z);
    }

    void update() override {
        engine::Transform& t = transform();
        const glm::quat q = t.rotation();
        t.setLocalRotation(t.localRotation() * engine::Transform::fromEuler({q.x + x, q.y + y, q.z + z}));
    }
};
