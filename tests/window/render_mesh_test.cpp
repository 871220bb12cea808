// The unit meshes: the shape the renderer's whole look stands on, checked as
// plain data (no GL context needed).
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/render/mesh_builder.h"

namespace {

using engine::buildMesh;
using engine::MeshData;
using engine::MeshDetail;
using engine::ShapeKind;

constexpr MeshDetail kAllDetails[] = {MeshDetail::Coarse, MeshDetail::Medium, MeshDetail::Fine};

constexpr ShapeKind kAllKinds[] = {ShapeKind::Box,    ShapeKind::Cylinder, ShapeKind::Capsule,
                                   ShapeKind::Sphere, ShapeKind::Cone,     ShapeKind::Quad,
                                   ShapeKind::Ring,   ShapeKind::Arrow};

glm::vec3 at(const MeshData& mesh, uint32_t index, float morph) {
    return mesh.vertices[index].position + mesh.vertices[index].morph * morph;
}

struct Bounds {
    glm::vec3 min{1e9f}, max{-1e9f};
};

Bounds boundsOf(const MeshData& mesh, float morph) {
    Bounds b;
    for (uint32_t i = 0; i < mesh.vertices.size(); ++i) {
        b.min = glm::min(b.min, at(mesh, i, morph));
        b.max = glm::max(b.max, at(mesh, i, morph));
    }
    return b;
}

// Volume enclosed by the triangles (divergence theorem): positive only when
// they all face outwards.
float signedVolume(const MeshData& mesh, float morph) {
    double volume = 0.0;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        glm::vec3 a = at(mesh, mesh.indices[t], morph), b = at(mesh, mesh.indices[t + 1], morph),
                  c = at(mesh, mesh.indices[t + 2], morph);
        volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(volume);
}

std::string nameOf(ShapeKind kind, MeshDetail detail = MeshDetail::Fine) {
    const char* names[] = {"box", "cylinder", "capsule", "sphere", "cone", "quad", "ring", "arrow"};
    const char* details[] = {" coarse", " medium", " fine"};
    return std::string(names[static_cast<int>(kind)]) + details[static_cast<int>(detail)];
}

TEST(RenderMesh, EveryMeshHasUnitNormalsAndValidTriangles) {
    for (ShapeKind kind : kAllKinds)
        for (MeshDetail detail : kAllDetails) {
            SCOPED_TRACE(nameOf(kind, detail));
            MeshData mesh = buildMesh(kind, detail);
            ASSERT_FALSE(mesh.indices.empty());
            EXPECT_EQ(mesh.indices.size() % 3, 0u);
            for (uint32_t index : mesh.indices)
                ASSERT_LT(index, mesh.vertices.size());
            for (const auto& v : mesh.vertices)
                EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
        }
}

TEST(RenderMesh, BoundsAreTheUnitSize) {
    // Solids fill -0.5..0.5 on every axis; flat kinds lie at y = 0.
    for (ShapeKind kind : kAllKinds)
        for (MeshDetail detail : kAllDetails) {
            SCOPED_TRACE(nameOf(kind, detail));
            MeshData mesh = buildMesh(kind, detail);
            Bounds b = boundsOf(mesh, 0.0f);
            bool flat = !mesh.closed;
            for (int axis = 0; axis < 3; ++axis) {
                float half = (axis == 1 && flat) ? 0.0f : 0.5f;
                EXPECT_NEAR(b.min[axis], -half, 1e-5f) << "axis " << axis;
                EXPECT_NEAR(b.max[axis], half, 1e-5f) << "axis " << axis;
            }
        }
}

TEST(RenderMesh, ClosedMeshesWindOutwardAroundTheirVolume) {
    // Outward winding is what back-face culling keeps; a mesh with one flipped
    // triangle loses volume, one turned inside out has a negative volume.
    const float pi = std::numbers::pi_v<float>;
    const std::tuple<ShapeKind, float, float> cases[] = {
        {ShapeKind::Box, 0.0f, 1.0f},
        {ShapeKind::Cylinder, 0.0f, pi / 4.0f},
        {ShapeKind::Sphere, 0.0f, pi / 6.0f},
        {ShapeKind::Cone, 0.0f, pi / 12.0f},
        // A capsule of diameter 1 stretched by 1 each way: a sphere plus a
        // cylinder of height 2.
        {ShapeKind::Capsule, 1.0f, pi / 6.0f + pi / 2.0f},
    };
    // Round meshes are inscribed in the true solid: a little less, never more;
    // how much less depends on the detail.
    const float leastShare[] = {0.6f, 0.8f, 0.95f};
    for (auto [kind, morph, volume] : cases)
        for (MeshDetail detail : kAllDetails) {
            SCOPED_TRACE(nameOf(kind, detail));
            MeshData mesh = buildMesh(kind, detail);
            EXPECT_TRUE(mesh.closed);
            float meshVolume = signedVolume(mesh, morph);
            EXPECT_LE(meshVolume, volume * 1.0001f);
            EXPECT_GE(meshVolume, volume * leastShare[static_cast<int>(detail)]);
            // Each triangle faces away from the middle (every solid here is convex).
            for (size_t t = 0; t < mesh.indices.size(); t += 3) {
                glm::vec3 a = at(mesh, mesh.indices[t], morph), b = at(mesh, mesh.indices[t + 1], morph),
                          c = at(mesh, mesh.indices[t + 2], morph);
                ASSERT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f), 0.0f)
                    << "triangle " << t / 3;
            }
        }
}

TEST(RenderMesh, ClosedMeshesAreWatertightWithConsistentWinding) {
    // Every edge (corners welded by position) is used exactly once in each
    // direction: no holes, and neighbours agree on the winding.
    for (ShapeKind kind :
         {ShapeKind::Box, ShapeKind::Cylinder, ShapeKind::Sphere, ShapeKind::Cone, ShapeKind::Capsule}) {
        SCOPED_TRACE(nameOf(kind));
        MeshData mesh = buildMesh(kind);
        auto key = [&](uint32_t i) {
            glm::vec3 p = at(mesh, i, 1.0f) * 10000.0f;
            return std::make_tuple(std::lround(p.x), std::lround(p.y), std::lround(p.z));
        };
        std::map<std::pair<decltype(key(0)), decltype(key(0))>, int> edges;
        for (size_t t = 0; t < mesh.indices.size(); t += 3)
            for (int e = 0; e < 3; ++e)
                ++edges[{key(mesh.indices[t + e]), key(mesh.indices[t + (e + 1) % 3])}];
        for (const auto& [edge, count] : edges) {
            ASSERT_EQ(count, 1) << "an edge used twice the same way";
            auto back = edges.find({edge.second, edge.first});
            ASSERT_TRUE(back != edges.end()) << "an open edge";
        }
    }
}

TEST(RenderMesh, FlatMeshesFaceUp) {
    for (ShapeKind kind : {ShapeKind::Quad, ShapeKind::Ring, ShapeKind::Arrow})
        for (MeshDetail detail : kAllDetails) {
            SCOPED_TRACE(nameOf(kind, detail));
            MeshData mesh = buildMesh(kind, detail);
            EXPECT_FALSE(mesh.closed);
            for (const auto& v : mesh.vertices)
                EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
            for (size_t t = 0; t < mesh.indices.size(); t += 3) {
                glm::vec3 a = at(mesh, mesh.indices[t], 0.5f), b = at(mesh, mesh.indices[t + 1], 0.5f),
                          c = at(mesh, mesh.indices[t + 2], 0.5f);
                ASSERT_GT(glm::cross(b - a, c - a).y, 0.0f) << "triangle " << t / 3;
            }
        }
}

TEST(RenderMesh, DetailGrowsWithTheSizeOnScreenAndStaysRound) {
    // Finer levels cost more triangles, for round kinds only.
    for (ShapeKind kind : kAllKinds) {
        SCOPED_TRACE(nameOf(kind));
        size_t coarse = buildMesh(kind, MeshDetail::Coarse).indices.size();
        size_t medium = buildMesh(kind, MeshDetail::Medium).indices.size();
        size_t fine = buildMesh(kind, MeshDetail::Fine).indices.size();
        if (engine::hasDetailLevels(kind)) {
            EXPECT_LT(coarse, medium);
            EXPECT_LT(medium, fine);
        } else {
            EXPECT_EQ(coarse, fine);
            EXPECT_EQ(medium, fine);
        }
    }
    // The level chosen for a width keeps the outline within 0.75 px of a
    // circle that wide: the sides are counted on the sphere's equator.
    MeshDetail previous = MeshDetail::Coarse;
    for (float pixels : {4.0f, 12.0f, 19.0f, 20.0f, 30.0f, 43.0f, 44.0f, 90.0f, 175.0f}) {
        SCOPED_TRACE(pixels);
        MeshDetail detail = engine::detailForDiameter(pixels);
        EXPECT_GE(static_cast<int>(detail), static_cast<int>(previous));
        previous = detail;
        int sides = 0;
        for (const auto& v : buildMesh(ShapeKind::Sphere, detail).vertices)
            if (std::abs(v.position.y) < 1e-6f) ++sides;
        --sides; // the seam's vertex comes twice
        float error = pixels * 0.5f * (1.0f - std::cos(std::numbers::pi_v<float> / sides));
        EXPECT_LE(error, 0.75f) << sides << " sides";
    }
    EXPECT_EQ(engine::detailForDiameter(4.0f), MeshDetail::Coarse);
    EXPECT_EQ(engine::detailForDiameter(175.0f), MeshDetail::Fine);
}

TEST(RenderMesh, RingInnerEdgeFollowsTheMorph) {
    // Amount 1 - innerRatio puts the hole at innerRatio of the outer diameter.
    MeshData mesh = buildMesh(ShapeKind::Ring);
    for (float innerRatio : {0.0f, 0.5f, 0.8f}) {
        float innerRadius = 1e9f, outerRadius = 0.0f;
        for (uint32_t i = 0; i < mesh.vertices.size(); ++i) {
            float r = glm::length(at(mesh, i, 1.0f - innerRatio));
            innerRadius = std::min(innerRadius, r);
            outerRadius = std::max(outerRadius, r);
        }
        EXPECT_NEAR(innerRadius, 0.5f * innerRatio, 1e-5f);
        EXPECT_NEAR(outerRadius, 0.5f, 1e-5f);
    }
}

TEST(RenderMesh, ArrowPointsAlongPlusZ) {
    MeshData mesh = buildMesh(ShapeKind::Arrow);
    // The one vertex at the far +z end is the tip, in the middle.
    int tips = 0;
    for (const auto& v : mesh.vertices)
        if (v.position.z > 0.49f) {
            ++tips;
            EXPECT_NEAR(v.position.x, 0.0f, 1e-6f);
        }
    EXPECT_EQ(tips, 1);
    // The tail is narrower than the head.
    float tailWidth = 0.0f;
    for (const auto& v : mesh.vertices)
        if (v.position.z < -0.49f) tailWidth = std::max(tailWidth, std::abs(v.position.x) * 2.0f);
    EXPECT_GT(tailWidth, 0.0f);
    EXPECT_LT(tailWidth, 1.0f);
}

} // namespace
