#pragma once
// One navmesh build on a worker thread: Recast, Detour and the crowd that will
// walk the result, all from input gathered on the game thread beforehand, so
// the worker reads nothing of the scene. The surface takes the result at a
// step it chooses (never earlier than the build is done: take() waits), which
// keeps the frame where the mesh changes the same however fast the worker is.
#include <atomic>
#include <thread>

#include "engine/navigation/nav_crowd.h"
#include "engine/navigation/nav_mesh_builder.h"
#include "engine/navigation/nav_settings.h"

namespace engine {

class NavBuildJob {
public:
    NavBuildJob() = default;
    ~NavBuildJob() { wait(); }
    NavBuildJob(const NavBuildJob&) = delete;
    NavBuildJob& operator=(const NavBuildJob&) = delete;

    // Starts building from `input` (taken over). A job still running is waited
    // for and its result dropped. The worker reuses and refills `cache` (may be
    // null), which nobody else touches until wait(). False when no thread could
    // be started.
    bool start(NavMeshInput&& input, const NavBuildSettings& settings, NavTileCache* cache);
    bool running() const { return thread_.joinable(); }
    bool finished() const { return done_.load(std::memory_order_acquire); }
    const NavBuildSettings& settings() const { return settings_; }
    // Waits for the worker; nothing happens when none runs.
    void wait();
    // Waits and lets go of whatever was built.
    void drop();

    // A scene change since start(): the result is not what the scene is now.
    bool stale = false;

    // After wait(): what was built (result.mesh null when the build failed;
    // crowdFailed when the mesh was built but its crowd could not start).
    NavMeshInput input;
    NavMeshResult result;
    NavCrowdParts crowd;
    bool crowdFailed = false;

private:
    void run();

    NavBuildSettings settings_;
    NavTileCache* cache_ = nullptr;
    std::thread thread_;
    std::atomic<bool> done_{false};
};

} // namespace engine
