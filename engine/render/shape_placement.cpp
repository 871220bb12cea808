#include "engine/render/shape_placement.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

// The scale that turns the unit mesh into the shape's size, before the object's
// own scale. Flat kinds keep y at 1: they have no height.
glm::vec3 unitScale(ShapeKind kind, glm::vec3 s, float innerRatio, float& morph) {
    morph = 0.0f;
    switch (kind) {
    case ShapeKind::Box:
        return s;
    case ShapeKind::Cylinder:
    case ShapeKind::Cone:
        return {s.x, s.y, s.x};
    case ShapeKind::Capsule:
        // Caps stay round: the unit capsule (a sphere at morph 0) is scaled by
        // the diameter and its body stretched to the height. Shorter than wide,
        // it is a squashed sphere.
        if (s.x > 0.0f && s.y > s.x) {
            morph = (s.y / s.x - 1.0f) * 0.5f;
            return glm::vec3(s.x);
        }
        return {s.x, s.y, s.x};
    case ShapeKind::Sphere:
        return glm::vec3(s.x);
    case ShapeKind::Quad:
    case ShapeKind::Arrow:
        return {s.x, 1.0f, s.z};
    case ShapeKind::Ring:
        morph = 1.0f - std::clamp(innerRatio, 0.0f, 1.0f);
        return {s.x, 1.0f, s.x};
    }
    return s;
}

} // namespace

ShapePlacement placeShape(const Shape& shape, const glm::mat4& objectWorld) {
    return placePrimitive(shape.kind, shape.size, shape.center, shape.innerRatio, objectWorld);
}

ShapePlacement placePrimitive(ShapeKind kind, glm::vec3 size, glm::vec3 center, float innerRatio,
                              const glm::mat4& objectWorld) {
    ShapePlacement placement;
    glm::vec3 scale = unitScale(kind, size, innerRatio, placement.morph);
    placement.model = glm::scale(glm::translate(objectWorld, center), scale);
    // The unit mesh fits in a cube of side 1; a capsule's body reaches out by
    // the morph at both ends.
    const glm::mat4& m = placement.model;
    float height = kind == ShapeKind::Capsule ? 1.0f + 2.0f * placement.morph : 1.0f;
    float x = glm::length(glm::vec3(m[0])), y = glm::length(glm::vec3(m[1])) * height,
          z = glm::length(glm::vec3(m[2]));
    placement.radius = 0.5f * std::sqrt(x * x + y * y + z * z);
    return placement;
}

glm::mat4 blobShadowModel(const glm::mat4& shapeModel) {
    // The footprint: the widest of the mesh's two floor axes, as placed.
    glm::vec3 xAxis(shapeModel[0]), zAxis(shapeModel[2]);
    float footprint =
        std::max(glm::length(glm::vec2(xAxis.x, xAxis.z)), glm::length(glm::vec2(zAxis.x, zAxis.z)));
    float diameter = footprint * 1.5f;
    glm::vec3 middle(shapeModel[3]);
    glm::mat4 m = glm::translate(glm::mat4(1.0f), {middle.x, kShadowHeight, middle.z});
    return glm::scale(m, {diameter, 1.0f, diameter});
}

} // namespace engine
