#pragma once
// A box; its x-z footprint, turned with the object's yaw, is what collides.
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

    BoxCollider() { watchShapeFields(&size, &size + 1); }

    void visitFields(FieldVisitor& visitor) override;
    FloorShape floorShape(glm::vec3 scale, bool* bad = nullptr) const override;
    const char* kindName() const override { return "BoxCollider"; }
};

} // namespace engine
