#pragma once
// A capsule. Standing (along y) it is a circle seen from above; lying along x
// or z it is a box with round ends.
#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    enum Direction { AlongX = 0, AlongY = 1, AlongZ = 2 };

    float radius = 0.5f;
    float height = 2.0f; // end to end, caps included
    int direction = AlongY;

    CapsuleCollider() { watchShapeFields(&radius, &direction + 1); }

    void visitFields(FieldVisitor& visitor) override;
    FloorShape floorShape(glm::vec3 scale, bool* bad = nullptr) const override;
    const char* kindName() const override { return "CapsuleCollider"; }
};

} // namespace engine
