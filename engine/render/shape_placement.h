#pragma once
// Where a Shape's unit mesh goes: the maths from the object's world matrix,
// the shape's centre and size to the model matrix the renderer draws with.
// Pure, so it is checked without a GL context.
#include <glm/mat4x4.hpp>

#include "engine/shape/shape.h"

namespace engine {

struct ShapePlacement {
    glm::mat4 model{1.0f}; // unit mesh -> world
    float morph = 0.0f;    // amount along the mesh's morph directions (see mesh_builder.h)
    float radius = 0.0f;   // of a sphere around model's origin holding the whole shape
};

// `objectWorld` is the object's local-to-world matrix (position, rotation, scale).
ShapePlacement placeShape(const Shape& shape, const glm::mat4& objectWorld);
// The same for one primitive given by its kind, size and centre (a model's part).
ShapePlacement placePrimitive(ShapeKind kind, glm::vec3 size, glm::vec3 center, float innerRatio,
                              const glm::mat4& objectWorld);

// The blob shadow under a placed shape: the unit quad as a disc on the floor
// (y = kShadowHeight) below the shape's middle, a little wider than its
// footprint.
inline constexpr float kShadowHeight = 0.01f;
glm::mat4 blobShadowModel(const glm::mat4& shapeModel);

} // namespace engine
