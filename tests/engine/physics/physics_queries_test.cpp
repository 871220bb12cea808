/*
 * Builds small worlds of colliders, puts overlap, ray and line queries to them and compares the
 * names, distances and normals that come back. Shapes are judged as seen from above, on the plane
 * of world x and z. Where a test steps, it runs two frames, since one 1/60 s frame may hold no
 * 0.02 s fixed step while two hold at least one. Overlap results become lists of names in visiting
 * order, so comparing them checks order as well as membership.
 */
#include <gtest/gtest.h>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "tests/engine/physics/physics_test_support.h"

namespace {

using engine::Collider;
using engine::GameObject;
using physicstest::addBox;
using physicstest::addSphere;

// Each call fills a list of its own, so a visitor can call this from inside another query. With
// the default filter, triggers, static solids and colliders with a Rigidbody are all reported.
std::vector<std::string> overlapping(engine::World& world, glm::vec3 at, float radius,
                                     engine::QueryFilter filter = {}) {
    std::vector<std::string> names;
    world.physics().overlapCircle(
        at, radius, [&](Collider& c) { names.push_back(c.gameObject().name()); }, filter);
    return names;
}

TEST(FloorMapping, AShapeOffsetAlongXTurnsWithYawAsTheTransformDoes) {
    engine::World world;
    auto& o = world.createObject("Offset");
    o.transform().setEulerAngles({0, 90, 0});
    auto& box = addBox(o, {1, 1, 1}, true);
    box.center = {2, 0, 0};
    world.step();
    world.step(); // the new centre reaches Box2D with the fixed step
    // A positive yaw turns +z towards +x, so +x goes to -z.
    const glm::vec3 expected = o.transform().transformPoint(box.center);
    // At a yaw of 90 degrees the offset (2, 0, 0) lands at (0, 0, -2), so the box covers x
    // -0.5..0.5 and z -2.5..-1.5.
    EXPECT_NEAR(expected.z, -2.0f, 1e-5f);
    EXPECT_EQ(overlapping(world, expected, 0.1f), std::vector<std::string>{"Offset"});
    // The first point would be hit if the yaw turned the other way, the second if the offset did
    // not turn at all.
    EXPECT_TRUE(overlapping(world, {0, 0, 2}, 0.1f).empty());
    EXPECT_TRUE(overlapping(world, {2, 0, 0}, 0.1f).empty());
    const engine::FloorRect r = box.bounds();
    EXPECT_NEAR(r.min.x, -0.5f, 1e-5f);
    EXPECT_NEAR(r.max.y, -1.5f, 1e-5f);
}

TEST(FloorMapping, HeightIsIgnoredAndScaleGrowsTheFootprint) {
    engine::World world;
    auto& high = world.createObject("High");
    high.transform().setPosition({0, 25, 0});
    high.transform().setLocalScale({3, 1, 1});
    addBox(high, {1, 1, 1}, false); // x -1.5..1.5 once scaled
    world.step();
    world.step();
    // The probe spans x 1.2..1.4, beyond the unscaled half width of 0.5 but within 1.5. The same
    // probe along z finds nothing, as that axis keeps its scale of 1.
    EXPECT_EQ(overlapping(world, {1.3f, 0, 0}, 0.1f), std::vector<std::string>{"High"});
    EXPECT_TRUE(overlapping(world, {0, 0, 1.3f}, 0.1f).empty());
}

struct FootprintCase {
    const char* name;
    std::function<void(GameObject&)> build;
    std::vector<glm::vec3> inside, outside;
    friend void PrintTo(const FootprintCase& c, std::ostream* os) { *os << c.name; }
};

class Footprints : public ::testing::TestWithParam<FootprintCase> {};

TEST_P(Footprints, CoverWhatTheyShouldSeenFromAbove) {
    engine::World world;
    auto& o = world.createObject("Shape");
    GetParam().build(o);
    world.step();
    world.step();
    // A radius of 0 makes the circle a point, so a listed point can sit 0.05 from an edge and
    // still tell inside from outside.
    for (glm::vec3 p : GetParam().inside)
        EXPECT_EQ(overlapping(world, p, 0.0f).size(), 1u) << p.x << ", " << p.z;
    for (glm::vec3 p : GetParam().outside)
        EXPECT_TRUE(overlapping(world, p, 0.0f).empty()) << p.x << ", " << p.z;
}

// The height counts the round ends: 3 long with radius 0.5 leaves a straight middle of -1..1 and
// tips at -1.5 and 1.5. Direction 0 is x, 1 is y and 2 is z.
engine::CapsuleCollider& capsule(GameObject& o, int direction) {
    auto& c = o.addComponent<engine::CapsuleCollider>();
    c.radius = 0.5f;
    c.height = 3.0f;
    c.direction = direction;
    return c;
}

INSTANTIATE_TEST_SUITE_P(Shapes, Footprints,
                         ::testing::Values(FootprintCase{"Box",
                                                         [](GameObject& o) {
                                                             addBox(o, {2, 5, 1}, false);
                                                         },
                                                         {{0.95f, 0, 0.45f}, {-0.95f, 0, -0.45f}},
                                                         {{1.05f, 0, 0}, {0, 0, 0.55f}}},
                                           FootprintCase{"Sphere",
                                                         [](GameObject& o) {
                                                             // The centre's height of 7 plays no part; its x of 1
                                                             // moves the circle to x 0..2. The outside point
                                                             // (1.75, 0.75) is 1.06 from the centre, so it lies
                                                             // in the circle's bounding square but not in the
                                                             // circle.
                                                             addSphere(o, 1.0f, false).center = {1, 7, 0};
                                                         },
                                                         {{1.9f, 0, 0}, {1, 0, 0.95f}},
                                                         {{2.1f, 0, 0}, {1.75f, 0, 0.75f}}},
                                           FootprintCase{"StandingCapsuleIsACircle",
                                                         [](GameObject& o) { capsule(o, 1); },
                                                         {{0.45f, 0, 0}, {0, 0, -0.45f}},
                                                         {{0, 0, 0.6f}, {0.4f, 0, 0.4f}}},
                                           FootprintCase{"CapsuleAlongX",
                                                         [](GameObject& o) { capsule(o, 0); },
                                                         {{1.45f, 0, 0}, {-1.45f, 0, 0}, {1.0f, 0, 0.45f}},
                                                         {{1.55f, 0, 0}, {0, 0, 0.55f}, {1.4f, 0, 0.4f}}},
                                           FootprintCase{"CapsuleAlongZ",
                                                         [](GameObject& o) { capsule(o, 2); },
                                                         {{0, 0, 1.45f}, {0.45f, 0, -1.0f}},
                                                         {{0, 0, 1.55f}, {0.55f, 0, 0}}}),
                         [](const ::testing::TestParamInfo<FootprintCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Overlap, FindsCollidersInCreationOrderAndHonoursTheFilter) {
    engine::World world;
    for (const char* name : {"Solid", "Zone", "Walker"})
        world.createObject(name);
    // Components added in the other order than the objects were made.
    auto& walker = *world.find("Walker");
    walker.addComponent<engine::Rigidbody>();
    addSphere(walker, 0.5f, false);
    addBox(*world.find("Zone"), {2, 1, 2}, true);
    addBox(*world.find("Solid"), {2, 1, 2}, false);
    world.step();
    world.step();

    EXPECT_EQ(overlapping(world, {0, 0, 0}, 0.5f), (std::vector<std::string>{"Solid", "Zone", "Walker"}));
    engine::QueryFilter triggersOnly;
    triggersOnly.solids = false;
    EXPECT_EQ(overlapping(world, {0, 0, 0}, 0.5f, triggersOnly), std::vector<std::string>{"Zone"});
    EXPECT_EQ(overlapping(world, {0, 0, 0}, 0.5f, engine::QueryFilter::solidStatics()),
              std::vector<std::string>{"Solid"});
    engine::QueryFilter notMine;
    notMine.ignoreBody = &walker;
    EXPECT_EQ(overlapping(world, {0, 0, 0}, 0.5f, notMine), (std::vector<std::string>{"Solid", "Zone"}));

    // Queries inside a query's visitor have lists of their own.
    std::vector<std::string> outer, inner;
    // The inner query runs on each of the three visits. If both queries shared one list, the inner
    // one would overwrite what the outer one has yet to visit.
    world.physics().overlapCircle({0, 0, 0}, 0.5f, [&](Collider& c) {
        outer.push_back(c.gameObject().name());
        inner = overlapping(world, {0, 0, 0}, 0.5f, triggersOnly);
    });
    EXPECT_EQ(outer, (std::vector<std::string>{"Solid", "Zone", "Walker"}));
    EXPECT_EQ(inner, std::vector<std::string>{"Zone"});

    // A visitor that switches a collider off: the rest of the list skips it.
    std::vector<std::string> seen;
    // Solid is visited first and Zone is switched off during that visit, so a collider's state
    // counts when its turn comes, not when the query starts.
    world.physics().overlapCircle({0, 0, 0}, 0.5f, [&](Collider& c) {
        seen.push_back(c.gameObject().name());
        if (seen.size() == 1) world.find("Zone")->setActive(false);
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"Solid", "Walker"}));
}

class Rays : public ::testing::Test {
protected:
    engine::World world;
    GameObject& solid(const char* name, glm::vec3 at, glm::vec3 size, bool trigger = false) {
        auto& o = world.createObject(name);
        o.transform().setPosition(at);
        addBox(o, size, trigger);
        return o;
    }
};

TEST_F(Rays, HitTheNearestSolidWallAndIgnoreZonesAndBodies) {
    solid("Zone", {2, 0, 0}, {1, 1, 4}, true);
    // Far is made before Near, so taking the first wall in creation order would give the wrong
    // one.
    solid("Far", {8, 0, 0}, {1, 1, 4});
    solid("Near", {5, 0, 0}, {1, 1, 4}); // face at x = 4.5
    auto& walker = world.createObject("Walker");
    walker.transform().setPosition({3, 0, 0});
    walker.addComponent<engine::Rigidbody>();
    addSphere(walker, 0.5f, false);
    world.step();
    world.step();

    engine::RaycastHit hit;
    // Without a filter the ray passes the zone (x 1.5..2.5) and the walker (x 2.5..3.5), though
    // both lie before the wall. The ray is level, so the hit keeps its height of 1.
    ASSERT_TRUE(world.physics().raycast({0, 1, 0}, {1, 0, 0}, 20, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-4f);
    EXPECT_FLOAT_EQ(hit.point.y, 1.0f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);

    EXPECT_FALSE(world.physics().raycast({0, 0, 0}, {1, 0, 0}, 4.0f, hit)) << "short of the wall";
    EXPECT_FALSE(world.physics().linecast({0, 0, 0}, {0, 0, 10}, hit)) << "nothing that way";
    // Coming back from x = 10, the first face is at 8.5. The distance is in world units from the
    // start, not a fraction of the line.
    ASSERT_TRUE(world.physics().linecast({10, 0, 0}, {0, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Far");
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);

    // A default filter passed by hand lets triggers in, unlike the call without one, so the zone's
    // face at x = 1.5 comes first.
    engine::QueryFilter everything;
    ASSERT_TRUE(world.physics().raycast({0, 0, 0}, {1, 0, 0}, 20, hit, everything));
    EXPECT_EQ(hit.collider->gameObject().name(), "Zone");
}

TEST_F(Rays, ARayStartingInsideAWallDoesNotHitIt) {
    solid("Wall", {0, 0, 0}, {4, 1, 4});
    engine::RaycastHit hit;
    EXPECT_FALSE(world.physics().raycast({0, 0, 0}, {1, 0, 0}, 10, hit));
}

TEST_F(Rays, ALyingCapsuleIsHitAtItsRoundEnd) {
    auto& bench = world.createObject("Bench");
    bench.transform().setPosition({5, 0, 0});
    auto& c = bench.addComponent<engine::CapsuleCollider>();
    c.radius = 0.5f;
    c.height = 3.0f;
    c.direction = engine::CapsuleCollider::AlongX; // x 3.5 .. 6.5
    world.step();
    world.step();
    engine::RaycastHit hit;
    // The ray runs along the capsule's axis and meets its tip at 5 - 3 / 2 = 3.5. A standing
    // capsule would be met at 4.5.
    ASSERT_TRUE(world.physics().raycast({0, 0, 0}, {1, 0, 0}, 20, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
}

} // namespace
