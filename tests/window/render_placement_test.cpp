// Shape placement: object transform + shape centre and size -> the model
// matrix the unit mesh is drawn with.
#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/shape_placement.h"

namespace {

using engine::ShapeKind;

struct Box3 {
    glm::vec3 min{1e9f}, max{-1e9f};
    float reach = 0.0f; // farthest vertex from the placed middle
};

// World bounds of the kind's unit mesh drawn with the placement.
Box3 placedBounds(ShapeKind kind, const engine::ShapePlacement& placed) {
    engine::MeshData mesh = engine::buildMesh(kind);
    Box3 b;
    for (const auto& v : mesh.vertices) {
        glm::vec3 p = glm::vec3(placed.model * glm::vec4(v.position + v.morph * placed.morph, 1.0f));
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
        b.reach = std::max(b.reach, glm::length(p - glm::vec3(placed.model[3])));
    }
    return b;
}

void expectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << " axis " << i;
}

class RenderPlacement : public ::testing::Test {
protected:
    engine::Shape& shapeOn(glm::vec3 position, glm::vec3 euler = {}, glm::vec3 scale = glm::vec3(1.0f)) {
        engine::GameObject& object = world.createObject("Thing");
        object.transform().setLocalPosition(position);
        object.transform().setLocalEulerAngles(euler);
        object.transform().setLocalScale(scale);
        return object.addComponent<engine::Shape>();
    }
    engine::ShapePlacement place(const engine::Shape& shape) {
        return engine::placeShape(shape, shape.transform().localToWorldMatrix());
    }

    engine::World world;
};

TEST_F(RenderPlacement, TurnedBoxCoversItsRotatedExtents) {
    // Yaw 90 turns +z to +x: the box's 3-long z side lies along world x.
    engine::Shape& shape = shapeOn({5, 0, 0}, {0, 90, 0});
    shape.kind = ShapeKind::Box;
    shape.size = {2, 1, 3};
    engine::ShapePlacement placed = place(shape);
    Box3 b = placedBounds(ShapeKind::Box, placed);
    expectNear(b.min, {3.5f, -0.5f, -1.0f}, "min");
    expectNear(b.max, {6.5f, 0.5f, 1.0f}, "max");
    // The mesh's +z face centre (front) ends up on the +x side.
    expectNear(glm::vec3(placed.model * glm::vec4(0, 0, 0.5f, 1)), {6.5f, 0, 0}, "front");
}

TEST_F(RenderPlacement, SizeCentreAndScaleMapPerKind) {
    struct Case {
        const char* name;
        ShapeKind kind;
        glm::vec3 size, center, scale;
        glm::vec3 min, max;
    };
    const Case cases[] = {
        // Upright round kinds: diameter across x and z, height along y.
        {"cylinder seated on the floor",
         ShapeKind::Cylinder,
         {1, 2, 9},
         {0, 1, 0},
         {1, 1, 1},
         {-0.5f, 0, -0.5f},
         {0.5f, 2, 0.5f}},
        {"cone", ShapeKind::Cone, {2, 1, 9}, {0, 0.5f, 0}, {1, 1, 1}, {-1, 0, -1}, {1, 1, 1}},
        {"sphere uses the diameter only",
         ShapeKind::Sphere,
         {0.5f, 7, 7},
         {0, 2, 0},
         {1, 1, 1},
         {-0.25f, 1.75f, -0.25f},
         {0.25f, 2.25f, 0.25f}},
        // The capsule keeps round caps: its full height is size.y.
        {"tall capsule",
         ShapeKind::Capsule,
         {0.6f, 1.8f, 0},
         {0, 0.9f, 0},
         {1, 1, 1},
         {-0.3f, 0, -0.3f},
         {0.3f, 1.8f, 0.3f}},
        {"capsule shorter than wide",
         ShapeKind::Capsule,
         {1, 0.5f, 0},
         {},
         {1, 1, 1},
         {-0.5f, -0.25f, -0.5f},
         {0.5f, 0.25f, 0.5f}},
        // Flat kinds take x and z and stay on their plane.
        {"quad", ShapeKind::Quad, {4, 9, 2}, {}, {1, 1, 1}, {-2, 0, -1}, {2, 0, 1}},
        {"arrow", ShapeKind::Arrow, {1, 9, 3}, {}, {1, 1, 1}, {-0.5f, 0, -1.5f}, {0.5f, 0, 1.5f}},
        {"ring uses the outer diameter",
         ShapeKind::Ring,
         {3, 9, 9},
         {},
         {1, 1, 1},
         {-1.5f, 0, -1.5f},
         {1.5f, 0, 1.5f}},
        // The object's scale stretches the whole shape, centre offset included.
        {"scaled box", ShapeKind::Box, {1, 1, 1}, {1, 0, 0}, {2, 3, 1}, {1, -1.5f, -0.5f}, {3, 1.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Shape& shape = shapeOn({0, 0, 0}, {}, c.scale);
        shape.kind = c.kind;
        shape.size = c.size;
        shape.center = c.center;
        engine::ShapePlacement placed = place(shape);
        Box3 b = placedBounds(c.kind, placed);
        expectNear(b.min, c.min, "min");
        expectNear(b.max, c.max, "max");
        // The culling sphere holds the whole shape.
        EXPECT_LE(b.reach, placed.radius + 1e-4f);
    }
}

TEST_F(RenderPlacement, ChildShapeFollowsItsParent) {
    engine::GameObject& parent = world.createObject("Chair");
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 180, 0});
    engine::GameObject& child = world.createObject("Back", &parent);
    child.transform().setLocalPosition({0, 0, 1});
    auto& shape = child.addComponent<engine::Shape>();
    shape.size = {1, 1, 0.2f};
    Box3 b = placedBounds(ShapeKind::Box, place(shape));
    expectNear((b.min + b.max) * 0.5f, {10, 0, -1}, "middle");
}

TEST_F(RenderPlacement, RingMorphLeavesTheInnerRatio) {
    engine::Shape& shape = shapeOn({});
    shape.kind = ShapeKind::Ring;
    shape.size = {2, 0, 0};
    shape.innerRatio = 0.75f;
    engine::ShapePlacement placed = place(shape);
    float inner = 1e9f;
    for (const auto& v : engine::buildMesh(ShapeKind::Ring).vertices)
        inner = std::min(
            inner, glm::length(glm::vec3(placed.model * glm::vec4(v.position + v.morph * placed.morph, 1))));
    EXPECT_NEAR(inner, 0.75f, 1e-4f);
}

TEST_F(RenderPlacement, BlobShadowLiesOnTheFloorUnderTheShape) {
    engine::Shape& shape = shapeOn({3, 2, 4}, {0, 30, 0});
    shape.kind = ShapeKind::Capsule;
    shape.size = {0.6f, 1.6f, 0};
    shape.center = {0, 0.8f, 0};
    glm::mat4 disc = engine::blobShadowModel(place(shape).model);
    expectNear(glm::vec3(disc[3]), {3, engine::kShadowHeight, 4}, "middle");
    // Flat (y squashed to nothing but the quad's own), round, a bit wider than the body.
    EXPECT_NEAR(glm::length(glm::vec3(disc[0])), glm::length(glm::vec3(disc[2])), 1e-5f);
    float diameter = glm::length(glm::vec3(disc[0]));
    EXPECT_GT(diameter, 0.6f);
    EXPECT_LT(diameter, 1.0f);
    // A long box's shadow covers its longer side.
    engine::Shape& bench = shapeOn({}, {0, 45, 0});
    bench.size = {3, 0.5f, 1};
    EXPECT_GE(glm::length(glm::vec3(engine::blobShadowModel(place(bench).model)[0])), 3.0f);
}

} // namespace
