#pragma once
// A walkable box of floor. A NavSurface walks the union of the NavFloor boxes
// under its object (active and enabled ones) together with its own rectangle,
// so an area that opens can bring its floor along. Only the x-z footprint
// counts, turned with the object's yaw; the floor's height is the surface's.
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace engine {

class NavFloor : public Component {
public:
    glm::vec3 size{1.0f, 0.0f, 1.0f};
    glm::vec3 center{0.0f}; // in the object's frame

    void visitFields(FieldVisitor& visitor) override;
};

} // namespace engine
