#pragma once
// The world: every game object, the clock, the random generator, the log, the
// services and systems the engine's modules keep per world, and the frame.
//
// One frame, phase by phase (runFrame reads the same way):
//   Input        systems' frameInput: devices and scripts, queued scene loads.
//   FixedStep    as many fixedDeltaTime steps as the accumulated scaled time
//                asks for (at most maxFixedStepsPerFrame). Each step:
//                fixedUpdate of every enabled component, then the physics step
//                with its trigger reports.
//   Update       update of every enabled component.
//   AfterUpdate  timed routines and delayed calls that are due, then the
//                systems' afterUpdate: tweens, then navigation (agents move
//                after tweens), then the app's own.
//   LateUpdate   lateUpdate of every enabled component (the camera follows
//                here), then the systems' afterLateUpdate (scene switches).
//   EndOfFrame   objects queued for destruction are destroyed.
// Within a phase, systems run in the fixed order of their place (order()),
// whatever order they were added in. Drawing happens outside, after step().
//
// Nothing is per process: two worlds on two threads share nothing mutable.
// While a world steps, its log is the thread's current log (see log.h).
//
// Lifecycle guarantees:
//   - awake runs once per component, the first time its object is active in the
//     hierarchy (also for a disabled component), before its onEnable.
//   - onEnable/onDisable run on every change of "active in hierarchy and enabled".
//   - start runs once, before the component's first fixedUpdate or update.
//   - Components run in the order they were created; a scene creates its
//     objects depth first, so that is scene order, and an object's components
//     run in their declared order.
//   - The fixedUpdate, update and lateUpdate passes visit only components
//     whose type overrides that hook (found when the component is added; no
//     registration), so pure data costs nothing per frame.
//   - Deactivating an object stops its components' timed routines.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace engine {

class PhysicsWorld;
class RoutineScheduler;
class SaveStore;
struct PlatformServices;

struct WorldConfig {
    uint64_t seed = 1;
    float fixedDeltaTime = 0.02f;
    double headlessFrameTime = 1.0 / 60.0;
    int maxFixedStepsPerFrame = 8;
    float maxFrameTime = 0.1f; // real frames longer than this are clamped
};

// Where a system runs within each phase of the frame, first to last.
enum class SystemOrder : int {
    Devices = 0,     // Input: the sticks read their source
    Services = 5,    // Input: the outside services' answers due by now
    Scenes = 10,     // Input: queued scene loads; LateUpdate: scene switches
    Tweens = 20,     // AfterUpdate: tweens
    Navigation = 30, // AfterUpdate: agents move after tweens
    App = 100,       // whatever the app adds
};

// Engine modules outside the core that take part in the frame: each hook
// runs in its phase (see the top of this file), at the system's place.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // Fixed per type, so the frame's order never depends on who was set up first.
    virtual SystemOrder order() const { return SystemOrder::App; }
    virtual void frameInput(World& world) {}
    virtual void afterUpdate(World& world) {}
    virtual void afterLateUpdate(World& world) {}
};

class World {
public:
    explicit World(const WorldConfig& config = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // A new object, active by default, under `parent` or at the root.
    GameObject& createObject(std::string_view name, GameObject* parent = nullptr);
    // Destroys the object and its children at the end of the frame.
    void destroy(GameObject& object);
    // Destroys at once; never call it from inside a component callback.
    void destroyImmediate(GameObject& object);
    // Destroys every object of the scene at once (the staging area stays), so
    // an app can shut down while the systems the objects use still exist.
    void destroyAllObjects();

    // An inactive root outside the scene, where loaders build object trees
    // before moving them into place (which then runs their lifecycle).
    GameObject& staging() { return *staging_; }

    const std::vector<GameObject*>& roots() const { return roots_; }
    // "Root/Child/Grandchild" from the top of the scene; nullptr when absent.
    GameObject* find(std::string_view path) const;
    size_t objectCount() const { return objectCount_; }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    const WorldConfig& config() const { return config_; }

    // The settings store the game keeps its progress in; owned by the app.
    void setStore(SaveStore* store) { store_ = store; }
    SaveStore& store() const;
    bool hasStore() const { return store_ != nullptr; }

    // The device services (haptics, audio output, ...), owned by the app. Without
    // them every member reads as absent.
    void setPlatform(const PlatformServices* platform) { platform_ = platform; }
    const PlatformServices& platform() const;

    PhysicsWorld& physics() { return *physics_; }
    RoutineScheduler& routines() { return *routines_; }

    // Adds `system` at its place in the frame (system.order()); once only.
    void addSystem(FrameSystem& system);
    void removeSystem(FrameSystem& system);

    // This world's log; the thread's current log while the world steps.
    Log& log() { return log_; }

    // Services the world holds by type, one per type, owned by whoever set
    // them (the app, a test, a module's setup). service<T>() is nullptr when
    // none is set, so a world without the game's session still runs.
    template <class T> void setService(T* service) { setServiceSlot(serviceTypeId<T>(), service); }
    template <class T> T* service() const { return static_cast<T*>(serviceSlot(serviceTypeId<T>())); }
    // A service the world owns itself: made (default-constructed) on first
    // use, destroyed with the world after its objects. For a module's per-world
    // data that must exist whether or not the app set anything up.
    template <class T> T& ownedService() {
        if (T* existing = service<T>()) return *existing;
        T* made = new T();
        owned_.push_back({made, [](void* p) { delete static_cast<T*>(p); }});
        setService<T>(made);
        return *made;
    }

    // One headless frame of exactly headlessFrameTime.
    void step();
    // One frame of the given real duration (clamped to maxFrameTime).
    void advance(double realSeconds);

    // A hash of what the game looks like: clock, random state, every object's
    // name, tag, flags and transform. Same seed and inputs give the same hash.
    uint64_t stateHash() const;

    // How many components take part in each per-frame pass: those whose type
    // overrides fixedUpdate, update or lateUpdate. Destroyed ones count until
    // the end of their frame.
    struct PassSizes {
        size_t fixedUpdate = 0;
        size_t update = 0;
        size_t lateUpdate = 0;
    };
    PassSizes passSizes() const;

    // Called by GameObject / Component / Transform; not for game code.
    void onObjectActiveChanged(GameObject& object);
    void onComponentAdded(Component& component);
    void onComponentEnabledChanged(Component& component);
    void onParentChanged(GameObject& object, Transform* oldParent);

private:
    // One address per type, shared by every translation unit (inline variable).
    template <class T> static inline const char serviceTypeTag_ = 0;
    template <class T> static const void* serviceTypeId() { return &serviceTypeTag_<T>; }
    void setServiceSlot(const void* type, void* service);
    void* serviceSlot(const void* type) const;

    enum class Phase { Input, AfterUpdate, LateUpdate };
    void runFrame(double unscaledDt);
    void runSystems(Phase phase);
    void runStarts();
    void propagateActive(GameObject& object, bool parentActive);
    void activateComponents(GameObject& object);
    void deactivateComponents(GameObject& object);
    void enableComponent(Component& component);
    void disableComponent(Component& component);
    void destroyNow(GameObject& object);
    void destroyTree(GameObject& object);
    void flushDestroyQueue();
    void compactComponents();
    void refreshActive(GameObject& object);
    template <class Call> void runPass(int pass, Call call);

    WorldConfig config_;
    Time time_;
    Random random_;
    double accumulator_ = 0.0;
    uint32_t nextObjectId_ = 1;
    size_t objectCount_ = 0;

    std::unique_ptr<GameObject> staging_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_; // creation order; null once destroyed
    // Per pass (fixedUpdate, update, lateUpdate): the components whose type
    // overrides it, in creation order; null once destroyed.
    std::vector<Component*> passes_[3];
    std::vector<Component*> pendingStart_; // enabled, not yet started
    std::vector<Component*> startBatch_;   // reused each frame
    std::vector<GameObject*> destroyQueue_;
    struct SystemSlot {
        FrameSystem* system;
        SystemOrder order;
    };
    std::vector<SystemSlot> systems_; // by order, then by when they were added
    struct ServiceSlot {
        const void* type;
        void* service;
    };
    std::vector<ServiceSlot> services_; // a handful; a linear search is fastest
    struct OwnedService {
        void* service;
        void (*destroy)(void*);
    };
    std::vector<OwnedService> owned_; // made by ownedService, freed in reverse
    Log log_;
    size_t destroyedComponents_ = 0;
    SaveStore* store_ = nullptr;
    const PlatformServices* platform_ = nullptr;

    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<RoutineScheduler> routines_;
};

} // namespace engine
