#pragma once
// Base of every behaviour attached to a game object. The world calls the
// lifecycle hooks; see world.h for when each one runs.
#include <cstdint>
#include <string_view>

#include "engine/core/lifetime.h"

namespace engine {

class Collider;
class DelayedFn;
class FieldVisitor;
class GameObject;
class Routine;
class Transform;
class World;

// Handles of timed routines and delayed calls; a default handle refers to nothing.
struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool valid() const { return generation != 0; }
};
struct DelayedCallHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool valid() const { return generation != 0; }
};

// What a delayed call does about its object being inactive in the hierarchy.
enum class WhenInactive : uint8_t {
    Run,  // runs when due all the same
    Drop, // cancelled when the object leaves the active hierarchy; never made while it is out
    Wait, // due while the object is out: runs in the first tick after it is active again
};

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }

    // A weak link that turns dead when this component is destroyed.
    LifetimeRef lifetime() const { return lifetime_.ref(); }

    // Fields declared once: scene loading, template copies and inspection all
    // go through this.
    virtual void visitFields(FieldVisitor& visitor) {}

    // Lifecycle, in the order the world runs them.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Trigger zones: `other` is the collider on the other side of the pair.
    virtual void onTriggerEnter(Collider& other) {}
    virtual void onTriggerStay(Collider& other) {}
    virtual void onTriggerExit(Collider& other) {}
    // The trigger hooks this type overrides, one bit each (found when the
    // component is added): a report calls only those.
    enum TriggerHook : uint8_t { kTriggerEnter = 1, kTriggerStay = 2, kTriggerExit = 4 };
    uint8_t triggerHooks() const { return triggerHooks_; }

    // Timed routines owned by this component; stopped when the object becomes
    // inactive or the component is destroyed.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    // A call made once after `seconds` of game time. Destruction and
    // cancelInvoke cancel it; what deactivation does is `whenInactive`'s choice
    // (by default nothing: it runs on an inactive object).
    DelayedCallHandle invoke(DelayedFn fn, double seconds, WhenInactive whenInactive = WhenInactive::Run);
    void cancelInvoke(DelayedCallHandle handle);
    void cancelAllInvokes();

private:
    friend class GameObject;
    friend class World;

    GameObject* gameObject_ = nullptr;
    Lifetime lifetime_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false; // onEnable ran and onDisable has not yet
    bool startQueued_ = false;
    bool destroyed_ = false;
    uint32_t worldIndex_ = 0; // slot in the world's component list

    // Kept by the world: isActiveAndEnabled() without reaching the object, and
    // the per-frame passes (fixedUpdate, update, lateUpdate) this type overrides,
    // with its slot in each pass's list.
    bool activeAndEnabled_ = false;
    uint8_t passes_ = 0;
    uint8_t triggerHooks_ = 0;
    uint32_t passIndex_[3] = {0, 0, 0};
};

} // namespace engine
