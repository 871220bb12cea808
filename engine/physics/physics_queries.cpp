// Queries against the colliders as Box2D holds them: static ones where they
// were at their last re-pose (or creation), bodies where the last fixed step
// put them.
#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/physics/box2d_shapes.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

// Relies on buildFixture storing the collider's address as the user data of its fixture.
Collider& colliderOf(b2Fixture* fixture) {
    return *reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

const b2Transform kIdentity(b2Vec2_zero, b2Rot(0.0f));

// Holds the callable by reference, so it must outlive the query. A false result from it ends the
// walk.
template <class F> class QueryAdapter : public b2QueryCallback {
public:
    explicit QueryAdapter(F& f) : f_(f) {}
    bool ReportFixture(b2Fixture* fixture) override { return f_(fixture); }

private:
    F& f_;
};

template <class F> void queryBox(const b2World& world, const b2AABB& box, F&& f) {
    QueryAdapter<F> adapter(f);
    world.QueryAABB(&adapter, box);
}

} // namespace

// Judges by the state as built, so a changed isTrigger counts only once the fixture is rebuilt.
// The null test on ignoreBody matters: static colliders have a null owner and would otherwise all
// be ignored.
bool PhysicsWorld::matches(const Collider& c, const QueryFilter& filter) const {
    const Collider::PhysicsState& s = c.physics_;
    if (s.trigger ? !filter.triggers : !filter.solids) return false;
    if (s.owner ? !filter.bodies : !filter.statics) return false;
    return !(filter.ignoreBody && s.owner == filter.ignoreBody);
}

// Each nesting level gets its own list, so a query started while another's results are being read
// does not overwrite them. The depth is raised even when bad input gives an empty list.
std::vector<Collider*>& PhysicsWorld::beginOverlap(glm::vec3 center, float radius,
                                                   const QueryFilter& filter) {
    const size_t depth = static_cast<size_t>(queryDepth_++);
    if (depth == queryScratch_.size()) queryScratch_.emplace_back();
    std::vector<Collider*>& found = queryScratch_[depth];
    found.clear();
    // Written as a negated comparison so that a NaN radius is refused along with negative ones;
    // zero tests a single point.
    if (!std::isfinite(center.x) || !std::isfinite(center.z) || !(radius >= 0.0f)) return found;

    b2CircleShape probe;
    probe.m_p = toBox2d(center);
    probe.m_radius = radius;
    b2AABB box;
    probe.ComputeAABB(&box, kIdentity, 0);
    // The broad phase only compares enlarged boxes, so each candidate still needs the exact
    // overlap test.
    queryBox(*b2_, box, [&](b2Fixture* fixture) {
        Collider& c = colliderOf(fixture);
        if (matches(c, filter) &&
            b2TestOverlap(&probe, 0, fixture->GetShape(), 0, kIdentity, fixture->GetBody()->GetTransform()))
            found.push_back(&c);
        return true;
    });
    // The tree's visiting order depends on its layout; sorting by creation order makes results
    // repeatable. Object 3's second component has order (3 << 20) | 1 = 3145729, after its first
    // and before object 4's.
    std::sort(found.begin(), found.end(),
              [](const Collider* a, const Collider* b) { return a->physics_.order < b->physics_.order; });
    return found;
}

bool PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                           QueryFilter filter) const {
    // Height is dropped, so maxDistance is measured on the floor. Direction (3, 5, 4) with
    // maxDistance 10 normalizes to (0.6, 0.8) and ends 6 along x and 8 along z; a vertical
    // direction has length 0 and hits nothing.
    b2Vec2 d(direction.x, direction.z);
    const float length = d.Normalize();
    if (length <= 0.0f || !(maxDistance > 0.0f) || !std::isfinite(maxDistance)) return false;
    return linecast(origin, origin + glm::vec3(d.x, 0.0f, d.y) * maxDistance, hit, filter);
}

bool PhysicsWorld::linecast(glm::vec3 from, glm::vec3 to, RaycastHit& hit, QueryFilter filter) const {
    b2RayCastInput input;
    input.p1 = toBox2d(from);
    input.p2 = toBox2d(to);
    input.maxFraction = 1.0f;
    // Box2D's ray walk needs a non-zero length, and a purely vertical segment has none on the
    // floor.
    if (!input.p1.IsValid() || !input.p2.IsValid() || input.p1 == input.p2) return false;

    // The broad phase's own ray walk, with our exact test per fixture.
    struct Walk {
        const PhysicsWorld& physics;
        const QueryFilter& filter;
        const b2BroadPhase& broadPhase;
        Collider* best = nullptr;
        b2Vec2 normal{0.0f, 0.0f};
        float fraction = 1.0f;

        // Returning the incoming maxFraction leaves the ray as it was. After a hit at 0.6 a shape
        // at 0.8 is no longer hit, while one at 0.3 replaces it, so the last hit is the nearest.
        float RayCastCallback(const b2RayCastInput& in, int32 proxyId) {
            auto* proxy = static_cast<b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
            b2Fixture* fixture = proxy->fixture;
            Collider& c = colliderOf(fixture);
            if (!physics.matches(c, filter)) return in.maxFraction;
            // Box2D's polygon ray cast ignores the skin of rounded boxes: test
            // those as their outer rectangle.
            Box2dShape shape;
            makeBox2dShape(c.physics_.shape, c.physics_.local, shape, true);
            b2RayCastOutput out;
            if (!shape.get()->RayCast(&out, in, fixture->GetBody()->GetTransform(), 0)) return in.maxFraction;
            best = &c;
            normal = out.normal;
            fraction = out.fraction;
            return out.fraction; // clip the ray: only nearer hits count now
        }
    };
    Walk walk{*this, filter, b2_->GetContactManager().m_broadPhase};
    walk.broadPhase.RayCast(&walk, input);
    if (!walk.best) return false;
    const float length = (input.p2 - input.p1).Length();
    // Clipping never moves the end points, so the fraction still refers to the whole segment. From
    // (0, 2, 0) to (3, 4, 4) at 0.5, the distance is 2.5 on the floor and the point (1.5, 3, 2).
    const b2Vec2 at = input.p1 + walk.fraction * (input.p2 - input.p1);
    hit.collider = walk.best;
    hit.distance = walk.fraction * length;
    hit.point = toWorld(at, from.y + (to.y - from.y) * walk.fraction);
    hit.normal = toWorld(walk.normal);
    return true;
}

// Results come in tree order, not by depth, and the walk stops once `capacity` are stored.
int PhysicsWorld::penetrations(b2Vec2 center, float radius, Penetration* out, int capacity) const {
    b2CircleShape circle;
    circle.m_p = center;
    circle.m_radius = radius;
    b2AABB box;
    circle.ComputeAABB(&box, kIdentity, 0);
    const QueryFilter walls = QueryFilter::solidStatics();
    int count = 0;
    queryBox(*b2_, box, [&](b2Fixture* fixture) {
        Collider& c = colliderOf(fixture);
        if (!matches(c, walls)) return true;
        const b2Transform& xf = fixture->GetBody()->GetTransform();
        const b2Shape* shape = fixture->GetShape();
        b2Manifold manifold;
        // The wall goes first because the normal points from the first shape to the second: out of
        // the wall, towards the circle.
        if (shape->GetType() == b2Shape::e_circle)
            b2CollideCircles(&manifold, static_cast<const b2CircleShape*>(shape), xf, &circle, kIdentity);
        else
            b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(shape), xf, &circle,
                                      kIdentity);
        if (manifold.pointCount == 0) return true;
        b2WorldManifold world;
        // Both radii enter the separation. A circle of radius 0.5 centred 1.2 from a round wall of
        // radius 1 gives 1.2 - 1.5 = -0.3, stored as depth 0.3; mere touching gives 0 and is
        // skipped.
        world.Initialize(&manifold, xf, shape->m_radius, kIdentity, radius);
        if (world.separations[0] >= 0.0f) return true;
        if (count < capacity) out[count++] = Penetration{&c, world.normal, -world.separations[0]};
        return count < capacity;
    });
    return count;
}

} // namespace engine
