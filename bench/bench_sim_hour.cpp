// A simulated hour of a new game, as `salon sim --seconds 3600 --seed 1`
// plays it (the salon bot, a store in memory), in process: how many times
// real time it runs, and what the frames allocate (operator new and the C
// allocator). A steady frame is one with no store write, no purchase and no
// navmesh build (started, under way or taken in); those are counted apart.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/bot/bot_policy.h"
#include "app/bot/salon_bot.h"
#include "app/game_session.h"
#include "bench/salon_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_surface.h"
#include "engine/save/save_store.h"
#include "tests/support/alloc_counter.h"

namespace {

// The scene's surfaces are made with it and live as long. A build under way
// counts as one more.
int navBuilds(const std::vector<engine::NavSurface*>& surfaces) {
    int builds = 0;
    for (const engine::NavSurface* s : surfaces)
        builds += s->buildCount() * 2 + (s->building() ? 1 : 0);
    return builds;
}

void BM_SimulatedHour(benchmark::State& state) {
    engine::setLogEnabled(false);
    const std::filesystem::path content = benchsalon::contentDir();
    if (content.empty()) return state.SkipWithError("no content directory");
    double steadyFrames = 0, steadyAllocs = 0, otherFrames = 0, otherAllocs = 0, allocatingSteady = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<GameSession>();
        SessionOptions options;
        options.contentDir = content;
        options.seed = static_cast<uint64_t>(state.range(0));
        BotPolicy policy;
        std::string error;
        if (!game->start(options) || !loadBotPolicy(content / "bot", "greedy", policy, error)) {
            state.SkipWithError("the game did not start");
            return;
        }
        SalonBot bot(std::move(policy));
        std::vector<engine::NavSurface*> surfaces;
        for (engine::GameObject* root : game->world().roots())
            root->getComponentsInChildren<engine::NavSurface>(surfaces, true);
        const double frameTime = game->world().config().headlessFrameTime;
        const long long frames = std::llround(3600.0 / frameTime);
        state.ResumeTiming();
        bot.begin(*game);
        for (long long i = 0; i < frames; ++i) {
            // The bookkeeping costs a few loads a frame, inside the timing.
            const uint64_t commits = game->store().commitCount();
            const size_t purchases = bot.report().purchases.size();
            const int builds = navBuilds(surfaces);
            testsupport::AllocationScope scope;
            bot.beforeFrame(*game, game->joystick());
            if (!game->step()) break;
            const double allocs = static_cast<double>(scope.count());
            const bool steady = game->store().commitCount() == commits &&
                                bot.report().purchases.size() == purchases && navBuilds(surfaces) == builds;
            (steady ? steadyFrames : otherFrames) += 1;
            (steady ? steadyAllocs : otherAllocs) += allocs;
            if (steady && allocs > 0) allocatingSteady += 1;
        }
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["steady_frames"] = steadyFrames;
    state.counters["allocs_per_steady_frame"] = steadyFrames > 0 ? steadyAllocs / steadyFrames : 0;
    state.counters["steady_frames_allocating"] = allocatingSteady;
    state.counters["other_frames"] = otherFrames;
    state.counters["allocs_per_other_frame"] = otherFrames > 0 ? otherAllocs / otherFrames : 0;
}
BENCHMARK(BM_SimulatedHour)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
