#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box2d_shapes.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {

Collider& colliderOf(b2Fixture* fixture) {
    return *reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

const b2Transform kIdentity(b2Vec2_zero, b2Rot(0.0f));

bool finitePose(const b2Transform& xf) {
    return std::isfinite(xf.p.x) && std::isfinite(xf.p.y) && std::isfinite(xf.q.s) && std::isfinite(xf.q.c);
}

} // namespace

// Box2D's sensor events go into the pair queue; nothing is acted on while the
// world is locked.
class PhysicsWorld::Listener : public b2ContactListener {
public:
    explicit Listener(PhysicsWorld& physics) : physics_(physics) {}
    void BeginContact(b2Contact* contact) override { note(contact, true); }
    void EndContact(b2Contact* contact) override { note(contact, false); }

private:
    void note(b2Contact* contact, bool begin) {
        if (physics_.ignoreEvents_) return;
        physics_.pairs_.queue(colliderOf(contact->GetFixtureA()), colliderOf(contact->GetFixtureB()), begin);
    }
    PhysicsWorld& physics_;
};

// Box2D pairs only fixtures where at least one is one of our trigger zones:
// solid-solid pairs are never reported, so they need no contact at all;
// neither do two colliders of one pair group.
class PhysicsWorld::Filter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const Collider::PhysicsState& sa = colliderOf(a).physics_;
        const Collider::PhysicsState& sb = colliderOf(b).physics_;
        if (sa.group != 0 && sa.group == sb.group) return false;
        return sa.trigger || sb.trigger;
    }
};

PhysicsWorld::PhysicsWorld(World&)
    : listener_(std::make_unique<Listener>(*this)), filter_(std::make_unique<Filter>()),
      b2_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
    b2_->SetAllowSleeping(false);
    b2_->SetContinuousPhysics(false); // nothing is simulated, so nothing can tunnel
    b2_->SetAutoClearForces(false);   // no forces either
    b2_->SetContactListener(listener_.get());
    b2_->SetContactFilter(filter_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // The world destroys every object before its physics; anything left is
    // cut loose so that it does not point into the freed Box2D world.
    ignoreEvents_ = true;
    for (Collider* c : colliders_)
        c->physics_ = Collider::PhysicsState{};
}

// ---------------------------------------------------------------------------
// Step

void PhysicsWorld::step(float) {
    syncBodies();
    // Zero time: Box2D skips the solver, which would only walk every body to
    // integrate zero velocities; contacts are still found and updated.
    b2_->Step(0.0f, 1, 1);
    pairs_.report();
}

// Bodies that did not move and near which nothing changed sleep through the
// step: Box2D then skips their contacts with static colliders, which cannot
// have changed either. Whatever changes near a body wakes it (wakeAround).
void PhysicsWorld::syncBodies() {
    for (DynamicBody& b : bodies_) {
        if (!b.owner) continue;
        // Nothing in the owner's chain changed: its pose and scale are as they were.
        const Transform& t = b.owner->transform();
        if (b.watch.check(t, nullptr) == PoseWatch::Change::None) {
            b.rescaled = false;
            continue;
        }
        const FloorPose pose = floorPoseOf(t);
        b.watch.watch(t, nullptr);
        b.rescaled = pose.scale != b.scale;
        b.scale = pose.scale;
        if (samePose(pose.xf, b.xf) || !finitePose(pose.xf)) continue;
        b.body->SetTransform(pose.xf.p, pose.xf.q.GetAngle());
        b.xf = pose.xf;
        b.keepAwake = true;
    }
    // Colliders join in scene order, so siblings mostly follow each other: the
    // chain above them is read once for the first and compared for the rest.
    Verified verified;
    const size_t count = colliders_.size();
    for (size_t i = 0; i < count; ++i) {
        // Colliders lie all over the heap and nearly all of them only need a
        // look: fetch the ones a few places ahead, then their transforms.
        if (i + 4 < count) {
            const Collider* c = colliders_[i + 4];
            const char* state = reinterpret_cast<const char*>(&c->physics_);
            __builtin_prefetch(c);
            __builtin_prefetch(state);
            __builtin_prefetch(state + 64);
            __builtin_prefetch(state + 128);
        }
        if (i + 2 < count) {
            const char* t = reinterpret_cast<const char*>(&colliders_[i + 2]->gameObject().transform());
            __builtin_prefetch(t);
            __builtin_prefetch(t + 64);
        }
        syncCollider(*colliders_[i], verified);
    }
    for (DynamicBody& b : bodies_) {
        if (!b.owner) continue;
        // Only a change reaches Box2D: a body left alone stays as it is set.
        if (b.awake != b.keepAwake) {
            b.body->SetAwake(b.keepAwake);
            b.awake = b.keepAwake;
        }
        b.keepAwake = false;
    }
}

void PhysicsWorld::wake(b2Body* body) {
    if (body->GetType() != b2_dynamicBody) return;
    DynamicBody& b = bodies_[body->GetUserData().pointer - 1];
    if (!b.awake) {
        body->SetAwake(true);
        b.awake = true;
    }
    b.keepAwake = true;
}

// A collider was built or moved: wake the bodies it touched and the ones it
// may touch now, so that their contacts are looked at in the next step.
void PhysicsWorld::wakeAround(const Collider& c) {
    const Collider::PhysicsState& s = c.physics_;
    if (s.owner) {
        wake(s.body);
        return;
    }
    for (b2ContactEdge* e = s.body->GetContactList(); e; e = e->next)
        wake(e->other);
    if (!s.fixture) return;
    struct Waker : b2QueryCallback {
        PhysicsWorld& physics;
        explicit Waker(PhysicsWorld& p) : physics(p) {}
        bool ReportFixture(b2Fixture* f) override {
            physics.wake(f->GetBody());
            return true;
        }
    } waker(*this);
    b2_->QueryAABB(&waker, s.fixture->GetAABB(0));
}

PhysicsWorld::Placement PhysicsWorld::placementOf(const Collider& c, const GameObject* owner) const {
    Placement place;
    if (!owner) {
        const FloorPose pose = floorPoseOf(c.transform());
        place.bodyPose = pose.xf;
        place.local = kIdentity;
        place.scale = pose.scale;
        return place;
    }
    const DynamicBody* body = findOwner(*owner);
    const glm::vec3 ownerScale = body ? body->scale : floorPoseOf(owner->transform()).scale;
    place.bodyPose = body ? body->xf : floorPoseOf(owner->transform()).xf;
    if (&c.gameObject() == owner) {
        place.local = kIdentity;
        place.scale = ownerScale;
        return place;
    }
    // Below the body's object: the chain up to it, then the object's own scale.
    const FloorPose rel = floorPoseOf(c.transform(), &owner->transform());
    place.local = rel.xf;
    place.local.p.x *= ownerScale.x;
    place.local.p.y *= ownerScale.z;
    place.scale = rel.scale * ownerScale;
    return place;
}

void PhysicsWorld::syncCollider(Collider& c, Verified& verified) {
    Collider::PhysicsState& s = c.physics_;
    const Transform& t = c.gameObject().transform();
    const Transform* frame = s.owner ? &s.owner->transform() : nullptr;
    const PoseWatch::Change change = verified.watch && verified.frame == frame
                                         ? s.watch.checkBeside(t, frame, *verified.watch)
                                         : s.watch.check(t, frame);
    if (change == PoseWatch::Change::None) {
        verified.watch = &s.watch;
        verified.frame = frame;
    } else {
        verified.watch = nullptr; // it is watched anew below
    }
    if (change == PoseWatch::Change::Reparented && resolveBodyOwner(c) != s.owner) {
        detach(c, true);
        attach(c, true);
        return;
    }
    const bool moved = change != PoseWatch::Change::None || (s.owner && bodyOf(c).rescaled);
    if (!moved) {
        // The common case: only the collider's own fields can have changed.
        if (fieldsAsNoted(c)) return;
        if (c.floorShape(s.scale) == s.shape && c.actsAsTrigger() == s.trigger && c.pairGroup == s.group) {
            noteFields(c); // changed where the footprint does not look (a height)
            return;
        }
        rebuildFixture(c, placementOf(c, s.owner));
        return;
    }
    const Placement place = placementOf(c, s.owner);
    if (!finitePose(place.bodyPose) || !finitePose(place.local)) {
        if (!s.warned) {
            s.warned = true;
            logWarning(std::string(c.kindName()) + " on '" + c.gameObject().path() +
                       "': its transform is not a number; the collider stays where it was");
        }
        return;
    }
    s.watch.watch(c.transform(), frame);
    if (!s.owner && !samePose(place.bodyPose, s.bodyPose)) {
        s.body->SetTransform(place.bodyPose.p, place.bodyPose.q.GetAngle());
        s.bodyPose = place.bodyPose;
        wakeAround(c);
    }
    if (c.floorShape(place.scale) != s.shape || c.actsAsTrigger() != s.trigger || c.pairGroup != s.group ||
        (s.owner && !samePose(place.local, s.local)))
        rebuildFixture(c, place);
    else
        s.scale = place.scale;
}

bool PhysicsWorld::fieldsAsNoted(const Collider& c) {
    const Collider::PhysicsState& s = c.physics_;
    if (c.shapeFieldBytes_ == 0 || c.isTrigger != s.trigger || c.pairGroup != s.group ||
        std::memcmp(&c.center, &s.center, sizeof s.center) != 0)
        return false;
    // Word by word (the fields are floats and ints), which stays inline.
    const auto* fields = static_cast<const unsigned char*>(c.shapeFields_);
    for (int at = 0; at < c.shapeFieldBytes_; at += 4) {
        uint32_t now, noted;
        std::memcpy(&now, fields + at, 4);
        std::memcpy(&noted, s.fields + at, 4);
        if (now != noted) return false;
    }
    return true;
}

void PhysicsWorld::noteFields(Collider& c) {
    Collider::PhysicsState& s = c.physics_;
    s.center = c.center;
    if (c.shapeFieldBytes_ > 0) std::memcpy(s.fields, c.shapeFields_, c.shapeFieldBytes_);
}

void PhysicsWorld::rebuildFixture(Collider& c, const Placement& place) {
    // Box2D ends the old fixture's contacts and begins the new one's in the
    // same step; the pair counts cancel where the overlap goes on.
    Collider::PhysicsState& s = c.physics_;
    const bool wasTrigger = s.trigger;
    s.body->DestroyFixture(s.fixture);
    s.fixture = nullptr;
    buildFixture(c, place);
    if (!s.owner && s.trigger != wasTrigger) staticSolidChanged(c);
}

void PhysicsWorld::staticSolidChanged(const Collider& c) {
    const GameObject* top = &c.gameObject();
    while (const GameObject* p = top->parent())
        top = p;
    ++solidsVersion_;
    solidChangeTops_[solidsVersion_ % kSolidChangeRecord] = top->id();
}

bool PhysicsWorld::staticSolidsChangedUnder(const GameObject& top, uint64_t since) const {
    if (since >= solidsVersion_) return false;
    if (solidsVersion_ - since > kSolidChangeRecord) return true;
    for (uint64_t v = since + 1; v <= solidsVersion_; ++v)
        if (solidChangeTops_[v % kSolidChangeRecord] == top.id()) return true;
    return false;
}

// ---------------------------------------------------------------------------
// Colliders and bodies

GameObject* PhysicsWorld::resolveBodyOwner(const Collider& collider) {
    for (GameObject* o = &collider.gameObject(); o; o = o->parent()) {
        for (const auto& comp : o->components()) {
            if (comp->isDestroyed() || !comp->enabled()) continue;
            if (dynamic_cast<const Rigidbody*>(comp.get()) ||
                dynamic_cast<const CharacterController*>(comp.get()))
                return o;
        }
    }
    return nullptr;
}

void PhysicsWorld::addCollider(Collider& c) {
    if (c.inPhysicsWorld()) return;
    GameObject& object = c.gameObject();
    uint64_t place = 0;
    for (const auto& comp : object.components()) {
        if (comp.get() == &c) break;
        ++place;
    }
    c.physics_.order = (static_cast<uint64_t>(object.id()) << 20) | place;
    c.physics_.slot = static_cast<int>(colliders_.size());
    c.physics_.warned = false;
    colliders_.push_back(&c);
    attach(c, false);
}

void PhysicsWorld::removeCollider(Collider& c) {
    if (!c.inPhysicsWorld()) return;
    detach(c, false);
    const int slot = c.physics_.slot;
    colliders_[static_cast<size_t>(slot)] = colliders_.back();
    colliders_[static_cast<size_t>(slot)]->physics_.slot = slot;
    colliders_.pop_back();
    c.physics_.slot = -1;
    pairs_.colliderRemoved(c);
}

void PhysicsWorld::bodyOwnerChanged(GameObject& object) {
    if (!object.activeInHierarchy() || colliders_.empty()) return;
    subtreeScratch_.clear();
    object.getComponentsInChildren<Collider>(subtreeScratch_, false);
    for (Collider* c : subtreeScratch_) {
        if (!c->inPhysicsWorld() || resolveBodyOwner(*c) == c->physics_.owner) continue;
        detach(*c, true);
        attach(*c, true);
    }
}

void PhysicsWorld::attach(Collider& c, bool queueEvents) {
    Collider::PhysicsState& s = c.physics_;
    GameObject* owner = resolveBodyOwner(c);
    s.owner = owner;
    s.watch.watch(c.transform(), owner ? &owner->transform() : nullptr);
    if (owner) {
        DynamicBody& b = bodyFor(*owner);
        ++b.colliders;
        s.body = b.body;
    } else {
        const FloorPose pose = floorPoseOf(c.transform());
        b2BodyDef def;
        def.type = b2_staticBody;
        if (finitePose(pose.xf)) {
            def.position = pose.xf.p;
            def.angle = pose.xf.q.GetAngle();
        }
        s.body = b2_->CreateBody(&def);
        s.bodyPose = pose.xf;
    }
    (void)queueEvents; // creating a fixture raises no event; contacts begin in the next step
    buildFixture(c, placementOf(c, owner));
    if (!owner && !s.trigger) staticSolidChanged(c);
}

void PhysicsWorld::detach(Collider& c, bool queueEvents) {
    Collider::PhysicsState& s = c.physics_;
    // Removing a collider ends its pairs directly (trigger_pairs.h); a
    // re-attachment lets Box2D's end events through to cancel against the
    // begins of the new fixture.
    if (!s.owner && s.body && !s.trigger) staticSolidChanged(c);
    ignoreEvents_ = !queueEvents;
    if (s.owner) {
        if (s.fixture) s.body->DestroyFixture(s.fixture);
        releaseBody(s.body);
    } else if (s.body) {
        b2_->DestroyBody(s.body);
    }
    ignoreEvents_ = false;
    s.body = nullptr;
    s.fixture = nullptr;
    s.owner = nullptr;
}

void PhysicsWorld::buildFixture(Collider& c, const Placement& place) {
    Collider::PhysicsState& s = c.physics_;
    bool bad = false;
    s.shape = c.floorShape(place.scale, &bad);
    s.scale = place.scale;
    s.trigger = c.actsAsTrigger();
    s.group = c.pairGroup;
    noteFields(c);
    s.local = place.local;
    if (bad)
        logWarning(std::string(c.kindName()) + " on '" + c.gameObject().path() +
                   "': a size is negative or not a number; it is taken as 0");
    Box2dShape shape;
    makeBox2dShape(s.shape, s.local, shape);
    b2FixtureDef def;
    def.shape = shape.get();
    def.isSensor = true; // trigger or solid is our meaning, never Box2D's response
    def.density = 0.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    s.fixture = s.body->CreateFixture(&def);
    wakeAround(c);
}

PhysicsWorld::DynamicBody& PhysicsWorld::bodyOf(const Collider& c) {
    return bodies_[c.physics_.body->GetUserData().pointer - 1];
}

PhysicsWorld::DynamicBody* PhysicsWorld::findOwner(const GameObject& owner) {
    for (DynamicBody& b : bodies_)
        if (b.owner == &owner) return &b;
    return nullptr;
}

const PhysicsWorld::DynamicBody* PhysicsWorld::findOwner(const GameObject& owner) const {
    for (const DynamicBody& b : bodies_)
        if (b.owner == &owner) return &b;
    return nullptr;
}

PhysicsWorld::DynamicBody& PhysicsWorld::bodyFor(GameObject& owner) {
    if (DynamicBody* existing = findOwner(owner)) return *existing;
    size_t slot = 0;
    while (slot < bodies_.size() && bodies_[slot].owner)
        ++slot;
    if (slot == bodies_.size()) bodies_.emplace_back();
    DynamicBody& b = bodies_[slot];
    const FloorPose pose = floorPoseOf(owner.transform());
    b2BodyDef def;
    def.type = b2_dynamicBody;
    if (finitePose(pose.xf)) {
        def.position = pose.xf.p;
        def.angle = pose.xf.q.GetAngle();
    }
    def.fixedRotation = true;
    def.allowSleep = false;
    def.gravityScale = 0.0f;
    def.userData.pointer = slot + 1;
    b.owner = &owner;
    b.body = b2_->CreateBody(&def);
    b.xf = pose.xf;
    b.scale = pose.scale;
    b.awake = true; // as Box2D makes it
    b.colliders = 0;
    ++liveBodies_;
    return b;
}

void PhysicsWorld::releaseBody(b2Body* body) {
    DynamicBody& b = bodies_[body->GetUserData().pointer - 1];
    if (--b.colliders > 0) return;
    b2_->DestroyBody(b.body);
    b = DynamicBody{};
    --liveBodies_;
}

bool PhysicsWorld::stillInWorld(const Collider& c) {
    return c.inPhysicsWorld();
}

} // namespace engine
