#pragma once
// The belt's surface: a texture offset, as a scrolling material has, shown
// by sliding the belt's slats (its child objects) along its length. The
// renderer only draws shapes, so the slats are the texture.
#include <glm/vec2.hpp>

#include "engine/core/component.h"

class BeltMaterial : public engine::Component {
public:
    // Texture units; one unit moves a slat the belt's whole length.
    glm::vec2 mainTextureOffset{0.0f};
    // Along the object's local z, centred on its origin.
    float length = 1.0f;

    void visitFields(engine::FieldVisitor& v) override;
    void start() override { layOut(); }
    void lateUpdate() override { layOut(); }

    // Places the slats evenly over the length, shifted by the offset's y.
    void layOut();
};
