#include "engine/render/mesh_builder.h"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace engine {

namespace {

struct Tessellation {
    int segments;    // around every round kind
    int sphereRings; // pole to pole (a capsule gets half per cap)
};

// An n-gon's outline is off a circle of radius r by r (1 - cos(pi / n)):
// within 0.75 px up to 19 px across for 8 sides, 43 px for 12, 175 px for 24.
constexpr float kCoarseUpToPixels = 19.0f;
constexpr float kMediumUpToPixels = 43.0f;

Tessellation tessellation(MeshDetail detail) {
    switch (detail) {
    case MeshDetail::Coarse:
        return {8, 4};
    case MeshDetail::Medium:
        return {12, 6};
    case MeshDetail::Fine:
        break;
    }
    return {24, 12};
}

glm::vec3 around(float angle) {
    return {std::cos(angle), 0.0f, std::sin(angle)};
}

float segmentAngle(int i, int segments) {
    return 2.0f * std::numbers::pi_v<float> * i / segments;
}

// Collects vertices and triangles. Triangles are oriented by the normals of
// their corners, so every builder below only says which corners connect;
// triangles without area (at poles) are dropped. Orientation and area are
// judged at half the morph, where no morphed mesh collapses.
class MeshWriter {
public:
    MeshWriter(MeshData& mesh, Tessellation t) : t(t), mesh_(mesh) {}

    const Tessellation t;

    uint32_t vertex(glm::vec3 position, glm::vec3 normal, glm::vec3 morph = glm::vec3(0.0f)) {
        mesh_.vertices.push_back({position, glm::normalize(normal), morph});
        return static_cast<uint32_t>(mesh_.vertices.size() - 1);
    }

    void triangle(uint32_t a, uint32_t b, uint32_t c) {
        glm::vec3 pa = judged(a), pb = judged(b), pc = judged(c);
        glm::vec3 n = glm::cross(pb - pa, pc - pa);
        if (glm::dot(n, n) < 1e-12f) return;
        glm::vec3 outward = mesh_.vertices[a].normal + mesh_.vertices[b].normal + mesh_.vertices[c].normal;
        if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }

    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }

    // A flat face: centre, the two half-edges, the normal.
    void face(glm::vec3 center, glm::vec3 u, glm::vec3 v) {
        glm::vec3 n = glm::cross(u, v);
        uint32_t a = vertex(center - u - v, n);
        uint32_t b = vertex(center + u - v, n);
        uint32_t c = vertex(center + u + v, n);
        uint32_t d = vertex(center - u + v, n);
        quad(a, b, c, d);
    }

    // A flat disc facing `normal` at height y, fanned from its centre.
    void disc(float y, glm::vec3 normal, int segments) {
        uint32_t center = vertex({0.0f, y, 0.0f}, normal);
        uint32_t first = static_cast<uint32_t>(mesh_.vertices.size());
        for (int i = 0; i < segments; ++i)
            vertex(around(segmentAngle(i, segments)) * 0.5f + glm::vec3(0, y, 0), normal);
        for (int i = 0; i < segments; ++i)
            triangle(center, first + i, first + (i + 1) % segments);
    }

    // Latitude bands of a sphere of diameter 1 between two latitudes
    // (radians, -pi/2 at the bottom), each vertex morphed along `morph`.
    // Returns the first vertex; rows of t.segments + 1 follow, bottom up.
    uint32_t sphereBand(float fromLatitude, float toLatitude, int rings, glm::vec3 morph) {
        uint32_t first = static_cast<uint32_t>(mesh_.vertices.size());
        for (int r = 0; r <= rings; ++r) {
            float lat = fromLatitude + (toLatitude - fromLatitude) * r / rings;
            for (int s = 0; s <= t.segments; ++s) {
                glm::vec3 n = around(segmentAngle(s, t.segments)) * std::cos(lat);
                n.y = std::sin(lat);
                vertex(n * 0.5f, n, morph);
            }
        }
        const uint32_t row = t.segments + 1;
        for (int r = 0; r < rings; ++r)
            for (int s = 0; s < t.segments; ++s) {
                uint32_t a = first + r * row + s;
                quad(a, a + 1, a + row + 1, a + row);
            }
        return first;
    }

private:
    glm::vec3 judged(uint32_t i) const { return mesh_.vertices[i].position + 0.5f * mesh_.vertices[i].morph; }

    MeshData& mesh_;
};

void buildBox(MeshWriter& w) {
    const glm::vec3 x{0.5f, 0, 0}, y{0, 0.5f, 0}, z{0, 0, 0.5f};
    w.face(x, y, z);
    w.face(-x, z, y);
    w.face(y, z, x);
    w.face(-y, x, z);
    w.face(z, x, y);
    w.face(-z, y, x);
}

void buildCylinder(MeshWriter& w) {
    // The side's corners are shared by neighbouring segments: smooth normals.
    uint32_t first = 0;
    for (int i = 0; i < w.t.segments; ++i) {
        glm::vec3 d = around(segmentAngle(i, w.t.segments));
        uint32_t bottom = w.vertex(d * 0.5f + glm::vec3(0, -0.5f, 0), d);
        w.vertex(d * 0.5f + glm::vec3(0, 0.5f, 0), d);
        if (i == 0) first = bottom;
    }
    for (uint32_t i = 0; i < uint32_t(w.t.segments); ++i) {
        uint32_t b0 = first + 2 * i, b1 = first + 2 * ((i + 1) % w.t.segments);
        w.quad(b0, b1, b1 + 1, b0 + 1);
    }
    w.disc(0.5f, {0, 1, 0}, w.t.segments);
    w.disc(-0.5f, {0, -1, 0}, w.t.segments);
}

void buildCone(MeshWriter& w) {
    // The side's normal leans up by the slope: radius 0.5 over height 1.
    auto slanted = [](float angle) { return around(angle) + glm::vec3(0, 0.5f, 0); };
    for (int i = 0; i < w.t.segments; ++i) {
        float a0 = segmentAngle(i, w.t.segments), a1 = segmentAngle(i + 1, w.t.segments);
        uint32_t b0 = w.vertex(around(a0) * 0.5f + glm::vec3(0, -0.5f, 0), slanted(a0));
        uint32_t b1 = w.vertex(around(a1) * 0.5f + glm::vec3(0, -0.5f, 0), slanted(a1));
        uint32_t tip = w.vertex({0, 0.5f, 0}, slanted((a0 + a1) * 0.5f));
        w.triangle(b0, b1, tip);
    }
    w.disc(-0.5f, {0, -1, 0}, w.t.segments);
}

void buildQuad(MeshWriter& w) {
    w.face({0, 0, 0}, {0, 0, 0.5f}, {0.5f, 0, 0});
}

void buildRing(MeshWriter& w) {
    // The inner edge starts on the outer one and moves in by the morph:
    // amount 1 - innerRatio puts it at innerRatio of the outer diameter.
    const glm::vec3 up{0, 1, 0};
    uint32_t first = 0;
    for (int i = 0; i < w.t.segments; ++i) {
        glm::vec3 d = around(segmentAngle(i, w.t.segments)) * 0.5f;
        uint32_t outer = w.vertex(d, up);
        w.vertex(d, up, -d);
        if (i == 0) first = outer;
    }
    for (uint32_t i = 0; i < uint32_t(w.t.segments); ++i) {
        uint32_t o0 = first + 2 * i, o1 = first + 2 * ((i + 1) % w.t.segments);
        w.quad(o0, o1, o1 + 1, o0 + 1);
    }
}

void buildArrow(MeshWriter& w) {
    // A shaft and a head, pointing along +z, filling -0.5..0.5 both ways.
    const glm::vec3 up{0, 1, 0};
    const float shaftHalfWidth = 0.2f, headBase = 0.0f;
    uint32_t s0 = w.vertex({-shaftHalfWidth, 0, -0.5f}, up);
    uint32_t s1 = w.vertex({shaftHalfWidth, 0, -0.5f}, up);
    uint32_t s2 = w.vertex({shaftHalfWidth, 0, headBase}, up);
    uint32_t s3 = w.vertex({-shaftHalfWidth, 0, headBase}, up);
    w.quad(s0, s1, s2, s3);
    uint32_t h0 = w.vertex({-0.5f, 0, headBase}, up);
    uint32_t h1 = w.vertex({0.5f, 0, headBase}, up);
    uint32_t tip = w.vertex({0, 0, 0.5f}, up);
    w.triangle(h0, h1, tip);
}

} // namespace

bool hasDetailLevels(ShapeKind kind) {
    return kind != ShapeKind::Box && kind != ShapeKind::Quad && kind != ShapeKind::Arrow;
}

MeshDetail detailForDiameter(float diameterPixels) {
    if (diameterPixels <= kCoarseUpToPixels) return MeshDetail::Coarse;
    if (diameterPixels <= kMediumUpToPixels) return MeshDetail::Medium;
    return MeshDetail::Fine;
}

MeshData buildMesh(ShapeKind kind, MeshDetail detail) {
    MeshData mesh;
    MeshWriter w(mesh, tessellation(detail));
    const float halfPi = std::numbers::pi_v<float> * 0.5f;
    switch (kind) {
    case ShapeKind::Box:
        buildBox(w);
        break;
    case ShapeKind::Cylinder:
        buildCylinder(w);
        break;
    case ShapeKind::Capsule:
        // Two half spheres; the band between their equators is the body,
        // which the morph stretches (amount 0: a sphere).
        {
            const int rings = w.t.sphereRings / 2;
            uint32_t topEquator = w.sphereBand(0.0f, halfPi, rings, {0, 1, 0});
            uint32_t bottomEquator =
                w.sphereBand(-halfPi, 0.0f, rings, {0, -1, 0}) + rings * (w.t.segments + 1);
            for (uint32_t s = 0; s < uint32_t(w.t.segments); ++s)
                w.quad(bottomEquator + s, bottomEquator + s + 1, topEquator + s + 1, topEquator + s);
            break;
        }
    case ShapeKind::Sphere:
        w.sphereBand(-halfPi, halfPi, w.t.sphereRings, glm::vec3(0.0f));
        break;
    case ShapeKind::Cone:
        buildCone(w);
        break;
    case ShapeKind::Quad:
        buildQuad(w);
        break;
    case ShapeKind::Ring:
        buildRing(w);
        break;
    case ShapeKind::Arrow:
        buildArrow(w);
        break;
    }
    mesh.closed = kind != ShapeKind::Quad && kind != ShapeKind::Ring && kind != ShapeKind::Arrow;
    return mesh;
}

} // namespace engine
