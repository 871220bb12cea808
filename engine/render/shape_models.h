#pragma once
// The models a Shape can draw in place of its single kind (see shape.h):
// each is a short list of primitives fitted to the shape's size, posed from
// the figure's stride. Pure data in and out, so it is checked without GL.
//
// Parts come in the object's own frame (the shape's centre included); the
// renderer places each with placePrimitive under the object's world matrix.
#include <span>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/shape/shape.h"

namespace engine {

struct ModelPart {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 size{1.0f};
    glm::mat4 local{1.0f}; // the part's frame in the object's frame
    glm::vec4 color{1.0f};
};

inline constexpr int kMaxModelParts = 12;

// The pose a figure is drawn in: where it is in its step, how much it walks
// and how far its arms are out to hold a stack.
struct FigurePose {
    float phase = 0.0f;
    float walk = 0.0f;
    float carry = 0.0f;
};

// Writes the parts of the shape's model into `out` and returns how many;
// 0 for ShapeModel::None.
int buildModelParts(const Shape& shape, const FigurePose& pose, std::span<ModelPart, kMaxModelParts> out);

// Advances a figure's stride by where its object is now: the step phase by
// the distance walked on the floor, walking and carrying eased towards what
// this frame shows. `dt` 0 (a paused game) holds the pose.
FigurePose advanceStride(Shape::Stride& stride, glm::vec3 worldPosition, bool carrying, float dt,
                         float height);

} // namespace engine
