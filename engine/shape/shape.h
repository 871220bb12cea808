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
//
// A model draws a small figure of several primitives in place of the kind,
// fitted to the same size (engine/render/shape_models.h):
//   figure    a person standing in size (legs, body, arms and hands; head and
//             hair are the object's own shapes), color = shirt, trim = trousers;
//             walks when the object moves and holds its arms out in front while
//             `carry` has an active child (the stack it carries)
//   face      a head: the sphere with eyes, and hair of colour trim when trim.a > 0
//   kitCase   a hair kit case filling the box: body, lid seam, clasps and a handle on top
//   towels    two folded towels, one on the other, with a stripe of colour trim
//   bottle    a bottle with a white label and cap: body, shoulder, neck
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"

namespace engine {

enum class ShapeKind { Box, Cylinder, Capsule, Sphere, Cone, Quad, Ring, Arrow };

} // namespace engine

ENGINE_ENUM_NAMES(engine::ShapeKind, "box", "cylinder", "capsule", "sphere", "cone", "quad", "ring", "arrow")

namespace engine {

enum class ShapeModel { None, Figure, Face, KitCase, Towels, Bottle };

} // namespace engine

ENGINE_ENUM_NAMES(engine::ShapeModel, "none", "figure", "face", "kitCase", "towels", "bottle")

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
    ShapeModel model = ShapeModel::None;
    glm::vec4 trim{0.0f};       // a model's second colour
    Transform* carry = nullptr; // figure: holds its arms out while this has an active child
    // Takes its colour from the object's Image (a floor outline that turns
    // green while serving): the UI leaves that image to this shape, which
    // lies on the floor under whoever stands on it.
    bool tintByImage = false;

    // The renderer's memory of a figure between frames, so the walk keeps its
    // step; not content, never copied by templates, not part of the game state.
    struct Stride {
        glm::vec3 lastSeen{0.0f};
        float phase = 0.0f; // radians along the step cycle, advanced by the distance walked
        float walk = 0.0f;  // 0 standing .. 1 walking
        float carry = 0.0f; // 0 arms down .. 1 arms out
        bool seen = false;
    };
    mutable Stride stride;

    void visitFields(FieldVisitor& v) override {
        visitNamedEnum(v, "kind", kind);
        v.visit("size", size);
        v.visit("center", center);
        v.visit("color", color);
        v.visit("innerRatio", innerRatio);
        v.visit("blobShadow", blobShadow);
        v.visit("lit", lit);
        visitNamedEnum(v, "model", model);
        v.visit("trim", trim);
        v.visit("carry", carry);
        v.visit("tintByImage", tintByImage);
    }
};

} // namespace engine
