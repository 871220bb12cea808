#pragma once
// What an object looks like: one flat-coloured primitive, placed by the
// object's world transform (its scale stretches the size). The window's
// renderer draws every active, enabled Shape; headless it is data, so the
// same content runs in both builds.
//
// Sizes, in world units before the object's scale:
//   box       size = x, y, z extents
//   cylinder  size.x = diameter, size.y = height (upright, base at center - height/2)
//   capsule   size.x = diameter, size.y = total height (upright)
//   sphere    size.x = diameter
//   cone      size.x = base diameter, size.y = height (upright, tip up)
//   quad      size.x, size.z = a flat patch on the floor plane (facing up)
//   ring      size.x = outer diameter, innerRatio = inner / outer, flat on the floor
//   arrow     size.x = width, size.z = length, flat on the floor, pointing along +z
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"

namespace engine {

enum class ShapeKind { Box, Cylinder, Capsule, Sphere, Cone, Quad, Ring, Arrow };

} // namespace engine

ENGINE_ENUM_NAMES(engine::ShapeKind, "box", "cylinder", "capsule", "sphere", "cone", "quad", "ring", "arrow")

namespace engine {

class Shape : public Component {
public:
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 size{1.0f};
    glm::vec3 center{0.0f}; // local offset of the shape's middle from the object's origin
    glm::vec4 color{0.8f, 0.8f, 0.8f, 1.0f};
    float innerRatio = 0.8f; // rings only
    bool blobShadow = false; // a soft dark disc on the floor below (characters)
    bool lit = true;         // false: drawn in its flat colour (floor markings, glowing signs)

    void visitFields(FieldVisitor& v) override {
        visitNamedEnum(v, "kind", kind);
        v.visit("size", size);
        v.visit("center", center);
        v.visit("color", color);
        v.visit("innerRatio", innerRatio);
        v.visit("blobShadow", blobShadow);
        v.visit("lit", lit);
    }
};

} // namespace engine
