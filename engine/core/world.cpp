/*
 * Keeps the object trees, carries active state down them and runs the frame. Components are
 * registered once in a creation-order list and in the lists of the passes they override, and
 * remember their slots there. Activation wakes and enables them and queues their start, which runs
 * before the next fixed step or update pass. Callbacks may change the world while these lists are
 * being walked, so destruction only nulls the slots, and the gaps are closed at the end of the
 * frame, when no pass is running.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/platform_services.h"
#include "engine/routine/routine_scheduler.h"

namespace engine {

namespace {

// The values serve both as indexes into passes_ and passIndex_ and as bit positions in a
// component's passes_, so the update pass is list 1 and bit value 2. Loops over the passes count
// from 0 to 2 and rely on this.
enum Pass : int { kFixedUpdatePass = 0, kUpdatePass = 1, kLateUpdatePass = 2 };

// The per-frame passes the component's type overrides, one bit each. The
// address its hook resolves to is compared with Component's own empty one
// (GCC's bound member-function pointer extension: nothing is called), so a
// plain component needs no registration and pure data never enters a pass.
// Other compilers put every component in every pass, as before.
uint8_t passesOf(Component& c) {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    using Hook = void (*)(Component*);
    uint8_t passes = 0;
    if (reinterpret_cast<Hook>(c.*(&Component::fixedUpdate)) !=
        reinterpret_cast<Hook>(&Component::fixedUpdate))
        passes |= 1 << kFixedUpdatePass;
    if (reinterpret_cast<Hook>(c.*(&Component::update)) != reinterpret_cast<Hook>(&Component::update))
        passes |= 1 << kUpdatePass;
    if (reinterpret_cast<Hook>(c.*(&Component::lateUpdate)) != reinterpret_cast<Hook>(&Component::lateUpdate))
        passes |= 1 << kLateUpdatePass;
    return passes;
#pragma GCC diagnostic pop
#else
    (void)c;
    return 0b111;
#endif
}

} // namespace

World::World(const WorldConfig& config) : config_(config), random_(config.seed) {
    time_.fixedDeltaTime = config.fixedDeltaTime;
    // Takes id 0, as createObject counts from 1. It is not put in roots_, so find, stateHash and
    // destroyAllObjects pass it by.
    staging_ = std::make_unique<GameObject>(*this, "<staging>", 0);
    staging_->activeSelf_ = false;
    physics_ = std::make_unique<PhysicsWorld>(*this);
    routines_ = std::make_unique<RoutineScheduler>(*this);
}

World::~World() {
    // Tear down without callbacks into half-destroyed modules: objects first,
    // while physics and routines still exist, then the modules.
    destroyAllObjects();
    // Each destroyNow takes its object out of this list, which is what ends the loop; the staging
    // object itself stays until the members are freed.
    while (!staging_->transform_.children_.empty())
        destroyNow(staging_->transform_.children_.back()->gameObject());
    // Last made goes first, so a service's destructor can still use those made before it.
    for (size_t i = owned_.size(); i-- > 0;)
        owned_[i].destroy(owned_[i].service);
    owned_.clear();
    routines_.reset();
    physics_.reset();
}

GameObject& World::createObject(std::string_view name, GameObject* parent) {
    auto* object = new GameObject(*this, name, nextObjectId_++);
    ++objectCount_;
    if (parent) {
        object->transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&object->transform_);
        // Copied from the parent without propagateActive, so no callbacks run. Under an inactive
        // parent the object starts inactive, and components added to it wait for their awake.
        object->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(object);
        object->activeInHierarchy_ = true;
    }
    return *object;
}

void World::destroy(GameObject& object) {
    // The flag keeps an object from entering the queue twice, so asking again in the same frame is
    // harmless.
    if (object.destroyQueued_ || object.destroyed_) return;
    object.destroyQueued_ = true;
    destroyQueue_.push_back(&object);
}

void World::destroyImmediate(GameObject& object) {
    if (object.destroyed_) return;
    // An object that is also queued may come this way: destroyTree nulls its queue entry.
    destroyNow(object);
}

void World::destroyAllObjects() {
    // Everything goes inactive before anything is freed: onDisable handlers
    // (an environment's reset) may still reach objects under other roots.
    for (size_t i = 0; i < roots_.size(); ++i) {
        // Walked by index with the size read on each turn, because an onDisable handler may add or
        // remove roots. Any root still active afterwards is turned off by destroyNow below.
        GameObject& root = *roots_[i];
        if (root.activeSelf_) {
            root.activeSelf_ = false;
            propagateActive(root, false);
        }
    }
    while (!roots_.empty())
        destroyNow(*roots_.back());
}

GameObject* World::find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : roots_) {
        if (root->destroyed_ || root->name_ != rootName) continue;
        if (slash == std::string_view::npos) return root;
        // When the rest of the path is absent here, the search goes on to the next root of the
        // same name. Inactive objects are found too, and "Root/" gives the root itself.
        if (Transform* t = root->transform_.find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

SaveStore& World::store() const {
    if (!store_) {
        logFatal("the world has no save store: the app must call World::setStore before loading the game");
        std::abort();
    }
    return *store_;
}

const PlatformServices& World::platform() const {
    // One constant default serves every world without services of its own, so callers get a
    // reference and need no null check.
    static const PlatformServices none{};
    return platform_ ? *platform_ : none;
}

void World::addSystem(FrameSystem& system) {
    for (const SystemSlot& s : systems_)
        if (s.system == &system) return;
    // Read once and kept in the slot, so the list stays sorted by the value it was inserted with.
    const SystemOrder order = system.order();
    // Inserts before the first strictly greater order, so equals keep the order they were added
    // in: with 5, 20, 20 present, a new 20 goes last and a 10 goes after the 5.
    auto after =
        std::find_if(systems_.begin(), systems_.end(), [&](const SystemSlot& s) { return s.order > order; });
    systems_.insert(after, {&system, order});
}

// Setting a type again replaces the pointer without freeing the old service. Setting null keeps
// the slot, and serviceSlot then returns nullptr as if none had been set.
void World::setServiceSlot(const void* type, void* service) {
    for (ServiceSlot& slot : services_) {
        if (slot.type == type) {
            slot.service = service;
            return;
        }
    }
    services_.push_back({type, service});
}

void* World::serviceSlot(const void* type) const {
    for (const ServiceSlot& slot : services_) {
        if (slot.type == type) return slot.service;
    }
    return nullptr;
}

void World::removeSystem(FrameSystem& system) {
    systems_.erase(std::remove_if(systems_.begin(), systems_.end(),
                                  [&](const SystemSlot& s) { return s.system == &system; }),
                   systems_.end());
}

// Index by index: a system may add or remove systems while the phase runs.
void World::runSystems(Phase phase) {
    for (size_t i = 0; i < systems_.size(); ++i) {
        // Refers to the system and not to its slot, since a hook that adds a system may move the
        // slots in memory.
        FrameSystem& system = *systems_[i].system;
        switch (phase) {
        case Phase::Input:
            system.frameInput(*this);
            break;
        case Phase::AfterUpdate:
            system.afterUpdate(*this);
            break;
        case Phase::LateUpdate:
            system.afterLateUpdate(*this);
            break;
        }
    }
}

// ---------------------------------------------------------------------------
// Activation

void World::onObjectActiveChanged(GameObject& object) {
    // A root counts as having an active parent. If object.parent() is null while the transform
    // does have a parent, the object counts as below an inactive one.
    bool parentActive =
        object.parent() ? object.parent()->activeInHierarchy_ : object.transform_.parent_ == nullptr;
    propagateActive(object, parentActive);
}

// Keeps roots_ equal to the set of scene objects without a parent, then works out the active state
// under the new parent. For a tree moved out of staging this is where awake and onEnable first
// run.
void World::onParentChanged(GameObject& object, Transform* oldParent) {
    bool wasRoot = oldParent == nullptr;
    bool isRoot = object.transform_.parent_ == nullptr;
    if (wasRoot && !isRoot) roots_.erase(std::find(roots_.begin(), roots_.end(), &object));
    if (!wasRoot && isRoot) roots_.push_back(&object);
    onObjectActiveChanged(object);
}

void World::propagateActive(GameObject& object, bool parentActive) {
    bool now = parentActive && object.activeSelf_ && !object.destroyed_;
    // No change here means none below either, so the whole subtree is skipped.
    if (now == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = now;
    // Every component's cached flag is brought up to date before the first callback, so one that
    // asks about its neighbours sees the new state.
    refreshActive(object);
    if (now)
        activateComponents(object);
    else
        deactivateComponents(object);
    // A callback may have flipped this object again; its own call handled the subtree then.
    if (object.activeInHierarchy_ != now) return;
    auto& children = object.transform_.children_;
    // Passes the object's current flag and not `now`, because a child's callback may flip this
    // object halfway through. Parents are handled before children, so a parent's awake comes
    // before those below it.
    for (size_t i = 0; i < children.size(); ++i)
        propagateActive(children[i]->gameObject(), object.activeInHierarchy_);
}

void World::refreshActive(GameObject& object) {
    const bool active = object.activeInHierarchy_;
    for (auto& c : object.components_)
        c->activeAndEnabled_ = active && c->enabled_ && !c->destroyed_;
}

void World::activateComponents(GameObject& object) {
    auto& comps = object.components_;
    // Each component gets awake and onEnable before the next one gets its awake. One added by a
    // callback has already been through onComponentAdded when the loop reaches it, and its flags
    // make the second visit do nothing.
    for (size_t i = 0; i < comps.size(); ++i) {
        Component& c = *comps[i];
        if (c.destroyed_) continue;
        if (!c.awoken_) {
            // Set before the call, so an awake that switches its own object off and on is not run
            // again.
            c.awoken_ = true;
            c.awake();
        }
        // awake may have deactivated the object; the remaining components then wait for its next
        // activation.
        if (!object.activeInHierarchy_) return;
        if (c.enabled_) enableComponent(c);
    }
}

void World::deactivateComponents(GameObject& object) {
    auto& comps = object.components_;
    for (size_t i = 0; i < comps.size(); ++i) {
        Component& c = *comps[i];
        disableComponent(c);
        // Told for every component, even a disabled one. Disabling a single component does not
        // come through here, so the scheduler is not told of that.
        routines_->ownerDeactivated(c);
    }
}

void World::enableComponent(Component& c) {
    // enableCalled_ pairs the callbacks: no second onEnable without an onDisable between, and no
    // onDisable without an onEnable before it.
    if (c.enableCalled_ || c.destroyed_) return;
    c.enableCalled_ = true;
    // startQueued_ allows one queue entry per component, however often it is switched off and on
    // before its start.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(&c);
    }
    c.onEnable();
}

void World::disableComponent(Component& c) {
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    c.onDisable();
}

void World::onComponentAdded(Component& c) {
    // The slot numbers let destroyTree null the entries directly instead of searching for them.
    // compactComponents has to rewrite them whenever it moves an entry.
    c.worldIndex_ = static_cast<uint32_t>(components_.size());
    components_.push_back(&c);
    c.passes_ = passesOf(c);
    for (int pass = 0; pass < 3; ++pass) {
        if (!(c.passes_ & (1 << pass))) continue;
        c.passIndex_[pass] = static_cast<uint32_t>(passes_[pass].size());
        passes_[pass].push_back(&c);
    }
    GameObject& object = c.gameObject();
    c.activeAndEnabled_ = c.enabled_ && !c.destroyed_ && object.activeInHierarchy_;
    // On an inactive object even awake waits; activateComponents runs it later.
    if (!object.activeInHierarchy_) return;
    c.awoken_ = true;
    c.awake();
    // Both conditions are read again because awake may have disabled the component or deactivated
    // its object.
    if (c.enabled_ && object.activeInHierarchy_) enableComponent(c);
}

void World::onComponentEnabledChanged(Component& c) {
    GameObject& object = c.gameObject();
    c.activeAndEnabled_ = c.enabled_ && !c.destroyed_ && object.activeInHierarchy_;
    if (!object.activeInHierarchy_) return;
    if (c.enabled_)
        enableComponent(c);
    else
        disableComponent(c);
}

// ---------------------------------------------------------------------------
// Destruction

void World::destroyTree(GameObject& object) {
    // Children first, so a parent's onDestroy still sees nothing half-freed above it.
    auto& children = object.transform_.children_;
    // Each call removes its child from this list, so the loop ends once the list is empty.
    while (!children.empty())
        destroyTree(children.back()->gameObject());

    for (auto& c : object.components_) {
        if (c->destroyed_) continue;
        // A component that was never active got no awake, and so gets no onDestroy.
        if (c->awoken_) c->onDestroy();
        routines_->ownerDestroyed(*c);
        c->destroyed_ = true;
        c->activeAndEnabled_ = false;
        // Ends after onDestroy, so weak links to the component still resolve during that callback
        // and read as null from here on.
        c->lifetime_.end();
        // Nulled and not erased: a pass may be walking the list, and the slot numbers of later
        // components must stay valid.
        components_[c->worldIndex_] = nullptr;
        for (int pass = 0; pass < 3; ++pass)
            if (c->passes_ & (1 << pass)) passes_[pass][c->passIndex_[pass]] = nullptr;
        ++destroyedComponents_;
    }
    object.destroyed_ = true;
    object.lifetime_.end();
    if (Transform* p = object.transform_.parent_) {
        auto& siblings = p->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &object.transform_));
    } else {
        roots_.erase(std::find(roots_.begin(), roots_.end(), &object));
    }
    --objectCount_;
    // flushDestroyQueue may be partway through the queue, so the entry is nulled in place to keep
    // its index right.
    if (object.destroyQueued_)
        std::replace(destroyQueue_.begin(), destroyQueue_.end(), &object, static_cast<GameObject*>(nullptr));
    // Pending-start entries of these components must not be touched again.
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [&](Component* c) { return &c->gameObject() == &object; }),
                        pendingStart_.end());
    delete &object;
}

void World::destroyNow(GameObject& object) {
    // Everything below goes inactive first: onDisable before onDestroy.
    if (object.activeInHierarchy_) {
        // With activeSelf_ off, an onDisable handler that sets off another activation check cannot
        // bring the object back through an active parent.
        object.activeSelf_ = false;
        propagateActive(object, false);
    }
    destroyTree(object);
}

void World::flushDestroyQueue() {
    // Destroying may queue more objects (onDestroy may destroy others).
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        GameObject* object = destroyQueue_[i];
        // Entries freed as children of earlier ones were nulled by destroyTree.
        if (object) destroyNow(*object);
    }
    destroyQueue_.clear();
}

// Slides live entries down in order, keeping creation order: A, null, C becomes A, C, and C's slot
// goes from 2 to 1. Writing in place works because `out` never gets ahead of the entry being read.
// It must not run during a pass, whose indexes it would shift.
void World::compactComponents() {
    if (destroyedComponents_ == 0) return;
    size_t out = 0;
    for (Component* c : components_) {
        if (!c) continue;
        c->worldIndex_ = static_cast<uint32_t>(out);
        components_[out++] = c;
    }
    components_.resize(out);
    for (int pass = 0; pass < 3; ++pass) {
        std::vector<Component*>& list = passes_[pass];
        out = 0;
        for (Component* c : list) {
            if (!c) continue;
            c->passIndex_[pass] = static_cast<uint32_t>(out);
            list[out++] = c;
        }
        list.resize(out);
    }
    destroyedComponents_ = 0;
}

World::PassSizes World::passSizes() const {
    return {passes_[kFixedUpdatePass].size(), passes_[kUpdatePass].size(), passes_[kLateUpdatePass].size()};
}

// ---------------------------------------------------------------------------
// Frame

void World::runStarts() {
    if (pendingStart_.empty()) return;
    // Starts may enable more components; those start on the next call.
    startBatch_.swap(pendingStart_);
    for (Component* c : startBatch_) {
        // Cleared before the checks, so a component skipped here for being inactive can be queued
        // again by enableComponent.
        c->startQueued_ = false;
        if (c->destroyed_ || c->started_) continue;
        if (!c->isActiveAndEnabled()) continue; // queued again at its next onEnable
        // Set before the call, so a start that disables and enables its own component does not
        // queue a second start.
        c->started_ = true;
        c->start();
    }
    startBatch_.clear();
}

// Components added during the pass wait for the next one (they are not started
// yet anyway); destroyed ones left a null. A plain call per component: GCC 12's
// vptr sanitizer misreports calls through member-function pointers.
template <class Call> void World::runPass(int pass, Call call) {
    std::vector<Component*>& list = passes_[pass];
    // The list may grow during the pass but cannot shrink, as compaction waits for the end of the
    // frame, so each index below `count` stays valid. Entries are fetched through the vector each
    // time, since growth may move its storage.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        assert(!c || c->activeAndEnabled_ == c->isActiveAndEnabled());
        if (c && c->started_ && c->activeAndEnabled_) call(*c);
    }
}

void World::step() {
    runFrame(config_.headlessFrameTime);
}

void World::advance(double realSeconds) {
    // A negative duration counts as 0, and with the default limit of 0.1 a three-second stall
    // advances the world by 0.1 s.
    runFrame(std::clamp(realSeconds, 0.0, static_cast<double>(config_.maxFrameTime)));
}

void World::runFrame(double unscaledDt) {
    // Whatever logs during the frame writes to this world's log.
    LogScope logScope(log_);

    // Input.
    runSystems(Phase::Input);

    // The clock moves after the Input phase, so frameInput hooks still read the previous frame's
    // count and times.
    ++time_.frameCount;
    // With a timeScale of 0 scaled time stands still, while the update passes go on running with a
    // deltaTime of 0 and unscaled time advances.
    double scaledDt = unscaledDt * time_.timeScale;
    time_.unscaledDeltaTime = static_cast<float>(unscaledDt);
    time_.unscaledTime += unscaledDt;
    time_.time += scaledDt;

    // FixedStep. The epsilon keeps 1/60 s frames from drifting against
    // 0.02 s steps through rounding.
    const double fixedDt = time_.fixedDeltaTime;
    // Time left over carries into the next frame. At 1/60 s per frame and 0.02 s steps, the first
    // frame holds 0.0167 and runs no step; the second reaches 0.0333, runs one and keeps 0.0133.
    accumulator_ += scaledDt;
    int steps = 0;
    while (accumulator_ + 1e-9 >= fixedDt && steps < config_.maxFixedStepsPerFrame) {
        accumulator_ -= fixedDt;
        ++steps;
        // Repeated in each step, because callbacks in the previous one may have enabled new
        // components, which need their start before their first fixedUpdate.
        runStarts();
        // Raised after the starts and held through the physics step, so trigger callbacks run from
        // there also see the fixed deltaTime.
        time_.inFixedStep = true;
        time_.deltaTime = static_cast<float>(fixedDt);
        time_.fixedTime += fixedDt;
        ++time_.fixedStepCount;
        runPass(kFixedUpdatePass, [](Component& c) { c.fixedUpdate(); });
        physics_->step(static_cast<float>(fixedDt));
        time_.inFixedStep = false;
    }
    // At the step limit the remaining debt is dropped to half a step, or slow frames would pile up
    // ever more work. With the defaults and a timeScale of 4, a 0.1 s frame asks for 0.4 s: 8
    // steps cover 0.16, and the 0.24 left becomes 0.01.
    if (steps == config_.maxFixedStepsPerFrame && accumulator_ > fixedDt) accumulator_ = fixedDt * 0.5;
    // The epsilon can let a step run a hair early and leave the accumulator just below zero.
    if (accumulator_ < 0.0) accumulator_ = 0.0;
    // Puts back the frame's own delta, which the fixed steps overwrote, before the starts and
    // updates read it.
    time_.deltaTime = static_cast<float>(scaledDt);

    // Update.
    runStarts();
    runPass(kUpdatePass, [](Component& c) { c.update(); });

    // AfterUpdate: routines and delayed calls, then tweens, then navigation
    // (SystemOrder::Tweens before SystemOrder::Navigation), then the app's.
    routines_->tick();
    runSystems(Phase::AfterUpdate);

    // LateUpdate.
    runPass(kLateUpdatePass, [](Component& c) { c.lateUpdate(); });
    runSystems(Phase::LateUpdate);

    // EndOfFrame.
    flushDestroyQueue();
    // Follows the flush, so slots emptied by this frame's destructions are closed before the next
    // frame begins.
    compactComponents();
}

// ---------------------------------------------------------------------------
// State hash (FNV-1a)

namespace {
struct Hasher {
    uint64_t h = 1469598103934665603ULL;
    void bytes(const void* data, size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 1099511628211ULL;
        }
    }
    // Hashes the raw bytes of the value, so use it only for types without padding, whose content
    // is undefined and could differ between equal values.
    template <class T> void value(const T& v) { bytes(&v, sizeof v); }
    void text(const std::string& s) {
        // The length goes in first, so that "ab" followed by "c" and "a" followed by "bc" feed
        // different bytes.
        value(s.size());
        bytes(s.data(), s.size());
    }
};

// Goes depth first, so the order of siblings and of components counts. Components add only their
// enabled flag, not their fields. Floats are hashed by their bits, so 0.0 and -0.0 differ.
void hashObject(Hasher& h, const GameObject& o) {
    h.text(o.name());
    h.text(o.tag());
    h.value(o.activeSelf());
    const Transform& t = o.transform();
    glm::vec3 p = t.localPosition();
    glm::quat q = t.localRotation();
    glm::vec3 s = t.localScale();
    h.bytes(&p, sizeof p);
    h.bytes(&q, sizeof q);
    h.bytes(&s, sizeof s);
    for (const auto& c : o.components())
        h.value(c->enabled());
    for (const Transform* child : t.children())
        hashObject(h, child->gameObject());
}
} // namespace

uint64_t World::stateHash() const {
    Hasher h;
    h.value(time_.frameCount);
    h.value(time_.time);
    // Every draw moves this state, so one extra random number changes the hash even when all the
    // objects match.
    h.value(random_.state());
    for (const GameObject* root : roots_)
        hashObject(h, *root);
    return h.h;
}

} // namespace engine
