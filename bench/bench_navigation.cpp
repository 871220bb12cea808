// Navigation costs: building a salon's navmesh, a crowd of walking agents per
// frame (with each avoidance quality), with heap allocations per frame, and a
// step while another environment's furniture comes and goes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_floor.h"
#include "engine/navigation/nav_surface.h"
#include "engine/navigation/nav_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/setup/standard_world.h"
#include "tests/support/alloc_counter.h"

namespace {

// A 30 x 24 salon: outer walls, 48 chairs in rows, counters, shelves and
// plants: 62 solid colliders.
struct Salon {
    Salon() {
        env = &world.createObject("Env0");
        surface = &env->addComponent<engine::NavSurface>();
        surface->size = {30, 0, 24};
        box("WallN", {0, 12}, {30, 0.4f});
        box("WallS", {0, -12}, {30, 0.4f});
        box("WallE", {15, 0}, {0.4f, 24});
        box("WallW", {-15, 0}, {0.4f, 24});
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 8; ++col)
                box("Chair",
                    {-10.5f + 3.0f * static_cast<float>(col), -7.5f + 3.0f * static_cast<float>(row)},
                    {1.0f, 1.0f}, 15.0f * static_cast<float>(col));
        box("Counter", {-13, -4}, {1.2f, 4});
        box("Counter", {-13, 4}, {1.2f, 4});
        box("DriveThru", {13, 0}, {1.2f, 5});
        for (int i = 0; i < 5; ++i)
            box("Shelf", {-8.0f + 4.0f * static_cast<float>(i), 10.5f}, {2.5f, 0.8f});
        for (int i = 0; i < 2; ++i) {
            auto& plant = world.createObject("Plant", env);
            plant.transform().setLocalPosition({i == 0 ? -13.5f : 13.5f, 0, 10.5f});
            plant.addComponent<engine::SphereCollider>().radius = 0.5f;
        }
    }
    engine::GameObject& box(const char* name, glm::vec2 at, glm::vec2 size, float yaw = 0.0f) {
        auto& o = world.createObject(name, env);
        o.transform().setLocalPosition({at.x, 0.5f, at.y});
        o.transform().setLocalEulerAngles({0, yaw, 0});
        o.addComponent<engine::BoxCollider>().size = {size.x, 1.0f, size.y};
        return o;
    }
    void addWalkers(int count, engine::AvoidanceQuality quality) {
        surface->settings.maxAvoidance = quality;
        for (int i = 0; i < count; ++i) {
            auto& o = world.createObject("Customer", env);
            o.transform().setPosition({-12.0f + 0.24f * static_cast<float>(i), 0, -10.5f + 0.2f * (i % 5)});
            auto& a = o.addComponent<engine::NavAgent>();
            a.radius = 0.4f;
            a.speed = 2.0f + 0.02f * static_cast<float>(i % 50);
            a.avoidance = engine::AvoidanceQuality::High;
            agents.push_back(&a);
        }
    }
    // Walkers that arrived head somewhere new: everyone keeps walking.
    void resend() {
        for (auto* a : agents)
            if (!a->pathPending() && !a->isWalking())
                a->setDestination(
                    {world.random().range(-14.0f, 14.0f), 0, world.random().range(-11.0f, 11.0f)});
    }

    engine::StandardWorld standard;
    engine::World& world = standard.world();
    engine::NavSystem& nav = standard.navigation();
    engine::GameObject* env = nullptr;
    engine::NavSurface* surface = nullptr;
    std::vector<engine::NavAgent*> agents;
};

// Every tile from nothing, as the first build of a salon.
void BM_NavMeshBuildSalon(benchmark::State& state) {
    Salon salon;
    salon.world.step();
    for (auto _ : state) {
        salon.surface->forgetTiles();
        benchmark::DoNotOptimize(salon.surface->rebuild());
    }
    state.counters["polygons"] = salon.surface->polygonCount();
    state.counters["obstacles"] = salon.surface->obstacleCount();
}
BENCHMARK(BM_NavMeshBuildSalon)->Unit(benchmark::kMillisecond);

// A rebuild after one chair moved: only the tiles it leaves and enters run
// through Recast, the rest are copied.
void BM_NavMeshRebuildOneChairMoved(benchmark::State& state) {
    Salon salon;
    salon.world.step();
    auto& chair = salon.box("Moved", {4.5f, 1.5f}, {1.0f, 1.0f});
    int flip = 0;
    for (auto _ : state) {
        flip ^= 1;
        chair.transform().setLocalPosition({4.5f + 0.5f * static_cast<float>(flip), 0.5f, 1.5f});
        benchmark::DoNotOptimize(salon.surface->rebuild());
    }
    state.counters["polygons"] = salon.surface->polygonCount();
}
BENCHMARK(BM_NavMeshRebuildOneChairMoved)->Unit(benchmark::kMillisecond);

// One navigation step (the NavSystem's afterUpdate) of `range(0)` walkers,
// avoidance capped at `range(1)`, the crowd updated `range(2)` times a second
// (0: every frame); the time is per frame.
void BM_CrowdStep(benchmark::State& state) {
    Salon salon;
    salon.surface->settings.crowdUpdateRate = static_cast<float>(state.range(2));
    salon.addWalkers(static_cast<int>(state.range(0)), static_cast<engine::AvoidanceQuality>(state.range(1)));
    for (int i = 0; i < 120; ++i) {
        salon.resend();
        salon.world.step();
    }
    testsupport::AllocationScope scope;
    size_t walking = 0;
    for (auto _ : state) {
        salon.resend();
        salon.nav.afterUpdate(salon.world);
        walking += salon.surface->walkingAgentCount();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(scope.count()) / frames);
    state.counters["walking"] = benchmark::Counter(static_cast<double>(walking) / frames);
}
BENCHMARK(BM_CrowdStep)
    ->ArgNames({"agents", "avoidance", "rate"})
    ->Args({40, 0, 0})
    ->Args({40, 2, 0})
    ->Args({40, 4, 0})
    ->Args({100, 0, 0})
    ->Args({100, 1, 0})
    ->Args({100, 2, 0})
    ->Args({100, 3, 0})
    ->Args({100, 4, 0})
    ->Args({20, 2, 0})
    ->Args({20, 2, 10})
    ->Args({100, 2, 10})
    ->Unit(benchmark::kMicrosecond);

// Most of a salon's people stand (seated, queued): 100 agents, 20 walking.
void BM_CrowdStepMostlyStanding(benchmark::State& state) {
    Salon salon;
    salon.addWalkers(100, engine::AvoidanceQuality::Medium);
    for (size_t i = 20; i < salon.agents.size(); ++i)
        salon.agents[i]->isStopped = true;
    for (int i = 0; i < 120; ++i) {
        salon.resend();
        salon.world.step();
    }
    for (auto _ : state) {
        salon.resend();
        salon.nav.afterUpdate(salon.world);
    }
    state.counters["walking"] = static_cast<double>(salon.surface->walkingAgentCount());
}
BENCHMARK(BM_CrowdStepMostlyStanding)->Unit(benchmark::kMicrosecond);

// A chair of another environment shown and hidden every frame: what noticing
// that it is not ours costs this salon's step (no walkers, no rebuild).
void BM_StepWithFurnitureChangingElsewhere(benchmark::State& state) {
    Salon salon;
    auto& other = salon.world.createObject("Env1");
    auto& chair = salon.world.createObject("Chair", &other);
    chair.addComponent<engine::BoxCollider>().size = {1, 1, 1};
    salon.world.step();
    bool shown = true;
    for (auto _ : state) {
        shown = !shown;
        chair.setActive(shown);
        salon.nav.afterUpdate(salon.world);
    }
    state.counters["builds"] = salon.surface->buildCount();
}
BENCHMARK(BM_StepWithFurnitureChangingElsewhere)->Unit(benchmark::kMicrosecond);

// An area is bought: a wing of floor east of the salon with a row of chairs
// appears while 40 customers walk, and the surface rebuilds by itself. Frames
// are paced at 60 a second as in the window (the pacing is not timed); the
// time is that of the slowest frame from the one where the area appears to
// the one where its mesh is in, and the area is hidden again (and that
// rebuild waited for) between iterations.
void BM_FramesWhileAnAreaOpens(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Salon salon;
    salon.addWalkers(40, engine::AvoidanceQuality::Medium);
    auto& area = salon.world.createObject("Area", salon.env);
    area.setActive(false);
    area.transform().setLocalPosition({20, 0, 0});
    auto& wing = area.addComponent<engine::NavFloor>();
    wing.size = {10, 0, 24};
    for (int i = 0; i < 6; ++i) {
        auto& chair = salon.world.createObject("Chair", &area);
        chair.transform().setLocalPosition({0, 0.5f, -9.0f + 3.6f * static_cast<float>(i)});
        chair.addComponent<engine::BoxCollider>().size = {1, 1, 1};
    }
    for (int i = 0; i < 60; ++i) {
        salon.resend();
        salon.world.step();
    }
    const std::chrono::duration<double> frameTime(1.0 / 60.0);
    // Frames until the surface has built once more; the slowest one's seconds.
    auto framesUntilRebuilt = [&](double& opening, int& frames) {
        const int builds = salon.surface->buildCount();
        double slowest = 0.0;
        frames = 0;
        while (salon.surface->buildCount() == builds && frames < 600) {
            const Clock::time_point start = Clock::now();
            salon.resend();
            salon.world.step();
            const double took = std::chrono::duration<double>(Clock::now() - start).count();
            if (frames++ == 0) opening = took;
            slowest = std::max(slowest, took);
            std::this_thread::sleep_until(start + frameTime);
        }
        return slowest;
    };
    double opening = 0.0, openingSum = 0.0, slowestSum = 0.0, unused = 0.0;
    int frames = 0, hideFrames = 0;
    for (auto _ : state) {
        area.setActive(true);
        const double slowest = framesUntilRebuilt(opening, frames);
        state.SetIterationTime(slowest);
        slowestSum += slowest;
        openingSum += opening;
        area.setActive(false);
        framesUntilRebuilt(unused, hideFrames);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["opening_frame_us"] = openingSum / n * 1e6;
    state.counters["slowest_frame_us"] = slowestSum / n * 1e6;
    state.counters["frames_to_mesh"] = frames;
    state.counters["builds"] = salon.surface->buildCount();
    state.counters["polygons"] = salon.surface->polygonCount();
}
BENCHMARK(BM_FramesWhileAnAreaOpens)->UseManualTime()->Iterations(10)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
