#pragma once
// The unit meshes the renderer draws every Shape with, as plain data so they
// can be checked without a GL context.
//
// Every mesh is centred on the origin in unit size (see engine/shape/shape.h
// for how a Shape's size scales it): solids span -0.5..0.5 on each axis, flat
// kinds lie in the x-z plane at y = 0 facing +y. Triangles wind counter-
// clockwise seen from outside in world coordinates ((b - a) x (c - a) points
// out of the surface).
//
// Shapes whose proportions a plain scale would distort carry a morph
// direction per vertex: the drawn position is position + morph * amount, with
// the amount chosen per shape (capsule: how much longer than a sphere the
// body is; ring: how far the inner edge moves in).
//
// Round kinds come in levels of detail: the software rasteriser pays for
// every triangle, and a head a dozen pixels wide looks just as round with a
// tenth of a big ring's.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/shape/shape.h"

namespace engine {

inline constexpr int kMeshKindCount = 8; // one mesh per ShapeKind, in enum order

enum class MeshDetail { Coarse, Medium, Fine };
inline constexpr int kMeshDetailCount = 3;

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal; // unit length
    glm::vec3 morph;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices; // triangles
    bool closed = true;            // a solid whose back faces can be culled
};

// Kinds without levels (box, quad, arrow) give the same mesh at every detail.
MeshData buildMesh(ShapeKind kind, MeshDetail detail = MeshDetail::Fine);
bool hasDetailLevels(ShapeKind kind);
// The least detail whose outline stays within three quarters of a pixel of
// a circle `diameterPixels` wide on screen.
MeshDetail detailForDiameter(float diameterPixels);

} // namespace engine
