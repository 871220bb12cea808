#pragma once
// The floor's physics: one Box2D world (no gravity) holding every enabled
// collider, the trigger reports, and the queries the rest of the engine asks.
// World x-z is Box2D x-y; see floor_mapping.h for the axes and the angle.
//
// Bodies
//   - A collider with no Rigidbody or CharacterController at or above its
//     object gets a static body of its own. When its object moves (the local
//     values of its parent chain are compared with the ones it was placed
//     with) the body is re-posed at the start of the next fixed step, so a
//     moved zone or wall still works.
//   - The colliders at and below an object with an enabled Rigidbody or
//     CharacterController share one dynamic body: no gravity, fixed rotation,
//     every fixture a Box2D sensor (solid or trigger is our own meaning). The
//     body is set to its object's transform at the start of every fixed step,
//     so zones carried by a character move with it. A body that did not move,
//     and near which nothing was built or moved, sleeps through the step:
//     none of its contacts can have changed.
//   - A collider builds its fixture in onEnable and removes it in onDisable
//     (which also runs before onDestroy). Its shape, sizes, trigger flag, pair
//     group and place inside its body are compared every step and rebuilt on
//     change, so a field set after the collider joined the world counts from
//     the next fixed step on (queries before then see the old shape).
//
// step(dt), called by the world in each fixed step after fixedUpdate:
//   1. drive dynamic bodies to their transforms, re-pose moved static bodies,
//      rebuild changed shapes;
//   2. b2World::Step with zero time: nothing is simulated, but Box2D finds the
//      new pairs in its broad phase and updates every contact, queueing the
//      sensor begin/end events (the world is locked and no game code runs);
//   3. the trigger reports of trigger_pairs.h.
//
// Queries see colliders as Box2D holds them: bodies where the last fixed step
// put them, static colliders where they were built or last re-posed.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/floor_mapping.h"
#include "engine/physics/pose_watch.h"
#include "engine/physics/trigger_pairs.h"

class b2Body;
class b2World;

namespace engine {

class Collider;
class GameObject;
class World;

// Which colliders a query sees.
struct QueryFilter {
    bool triggers = true;                   // trigger zones
    bool solids = true;                     // solid colliders (character controllers included)
    bool statics = true;                    // colliders without a body
    bool bodies = true;                     // colliders carried by a Rigidbody or CharacterController
    const GameObject* ignoreBody = nullptr; // skip colliders of this object's body

    // Walls and furniture: what character controllers slide along.
    static QueryFilter solidStatics() { return {false, true, true, false, nullptr}; }
};

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};  // on the floor plan, at the ray's height
    glm::vec3 normal{0.0f}; // horizontal, pointing out of the collider
    float distance = 0.0f;  // along the floor
};

// A solid static collider a circle overlaps: how far and which way to push the
// circle out of it.
struct Penetration {
    Collider* collider = nullptr;
    b2Vec2 normal{0.0f, 0.0f}; // Box2D x-y, from the collider towards the circle
    float depth = 0.0f;
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step: bodies to transforms, Box2D, trigger reports.
    void step(float dt);

    // Every collider whose footprint overlaps the circle (y is ignored), in
    // creation order. `visit(Collider&)` may change the world; colliders that
    // leave it meanwhile are skipped.
    template <class F>
    void overlapCircle(glm::vec3 center, float radius, F&& visit, QueryFilter filter = {}) {
        std::vector<Collider*>& found = beginOverlap(center, radius, filter);
        for (Collider* c : found)
            if (stillInWorld(*c)) visit(*c);
        endOverlap();
    }
    // The nearest collider the floor ray from `origin` along `direction`
    // (its y is ignored) meets within `maxDistance`; solid statics by default.
    // A ray that starts inside a shape does not hit that shape.
    bool raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                 QueryFilter filter = QueryFilter::solidStatics()) const;
    // The same for the segment between two points.
    bool linecast(glm::vec3 from, glm::vec3 to, RaycastHit& hit,
                  QueryFilter filter = QueryFilter::solidStatics()) const;
    // Solid static colliders that the circle (Box2D coordinates) overlaps, at
    // most `capacity` of them written to `out`; returns how many.
    int penetrations(b2Vec2 center, float radius, Penetration* out, int capacity) const;

    // Solid static colliders (walls, furniture: what a navmesh carves) coming
    // and going. Each one that joins or leaves the world, or turns from
    // trigger to solid or back, counts one change; moving or resizing one does
    // not (a tween would count every frame).
    uint64_t staticSolidsVersion() const { return solidsVersion_; }
    // Whether a change after version `since` was to a collider under the
    // top-level object `top`; also true when the record no longer reaches
    // back that far.
    bool staticSolidsChangedUnder(const GameObject& top, uint64_t since) const;

    size_t colliderCount() const { return colliders_.size(); }
    size_t dynamicBodyCount() const { return liveBodies_; }
    // Pairs currently inside each other (entered and not yet left).
    size_t overlapCount() const { return pairs_.overlapCount(); }

    // Called by colliders and bodies; not for game code.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    // A Rigidbody or CharacterController on `object` was switched on or off.
    void bodyOwnerChanged(GameObject& object);
    // The object whose body a collider would join now; nullptr for static.
    static GameObject* resolveBodyOwner(const Collider& collider);
    b2World& box2d() { return *b2_; }

private:
    struct DynamicBody {
        GameObject* owner = nullptr; // nullptr while the slot is free
        b2Body* body = nullptr;
        b2Transform xf{b2Vec2_zero, b2Rot(0.0f)}; // pose last given to Box2D
        glm::vec3 scale{1.0f};                    // the owner's lossy scale at that time
        bool rescaled = false;                    // the scale changed in this step's sync
        bool keepAwake = false;                   // something changed near it since the last step
        bool awake = true;                        // as last set in Box2D (which never changes it itself here)
        int colliders = 0;
        PoseWatch watch; // the owner's chain when xf and scale were last worked out
    };
    // Where a collider's shape goes: the body's pose, the shape frame inside
    // the body, and the scale its sizes take.
    struct Placement {
        b2Transform bodyPose{b2Vec2_zero, b2Rot(0.0f)};
        b2Transform local{b2Vec2_zero, b2Rot(0.0f)};
        glm::vec3 scale{1.0f};
    };
    class Listener;
    class Filter;

    void attach(Collider& c, bool queueEvents);
    void detach(Collider& c, bool queueEvents);
    void buildFixture(Collider& c, const Placement& place);
    Placement placementOf(const Collider& c, const GameObject* owner) const;
    DynamicBody& bodyFor(GameObject& owner);
    DynamicBody* findOwner(const GameObject& owner);
    const DynamicBody* findOwner(const GameObject& owner) const;
    DynamicBody& bodyOf(const Collider& c);
    void releaseBody(b2Body* body);
    void syncBodies();
    // The last collider's watch that a sync pass found unchanged.
    struct Verified {
        const PoseWatch* watch = nullptr;
        const Transform* frame = nullptr;
    };
    void syncCollider(Collider& c, Verified& verified);
    void rebuildFixture(Collider& c, const Placement& place);
    // Whether a collider's fields are byte for byte as last noted (false for
    // a type that names no shape fields), and noting them.
    static bool fieldsAsNoted(const Collider& c);
    static void noteFields(Collider& c);
    void wakeAround(const Collider& c);
    void wake(b2Body* body);
    bool matches(const Collider& c, const QueryFilter& filter) const;
    std::vector<Collider*>& beginOverlap(glm::vec3 center, float radius, const QueryFilter& filter);
    void endOverlap() { --queryDepth_; }
    static bool stillInWorld(const Collider& c);
    void staticSolidChanged(const Collider& c);

    std::unique_ptr<Listener> listener_; // outlive the Box2D world that calls them
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<b2World> b2_;
    TriggerPairs pairs_;
    std::vector<Collider*> colliders_;
    std::vector<DynamicBody> bodies_; // slots; owner == nullptr when free
    size_t liveBodies_ = 0;
    std::vector<Collider*> subtreeScratch_;
    std::deque<std::vector<Collider*>> queryScratch_; // one per nested query; a deque keeps them in place
    int queryDepth_ = 0;
    bool ignoreEvents_ = false; // set while a leaving collider's fixture is destroyed
    // The top-level object of each recent static solid change, by version
    // modulo the size: a fixed ring, as changes come in bursts.
    static constexpr size_t kSolidChangeRecord = 64;
    uint32_t solidChangeTops_[kSolidChangeRecord] = {};
    uint64_t solidsVersion_ = 0;
};

} // namespace engine
