#pragma once
// A sphere; on the floor it is a circle of the same radius.
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    SphereCollider() { watchShapeFields(&radius, &radius + 1); }

    void visitFields(FieldVisitor& visitor) override;
    FloorShape floorShape(glm::vec3 scale, bool* bad = nullptr) const override;
    const char* kindName() const override { return "SphereCollider"; }
};

} // namespace engine
