// What recording a session (salon play --record) costs a frame: a salon game
// stepped with and without the recorder between it and its devices (the
// machine's wall clock, the stick), its time and allocations per frame. The
// recorder appends to a buffer made once and writes it out in large chunks.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_session.h"
#include "app/replay/session_recorder.h"
#include "bench/salon_fixture.h"
#include "engine/core/log.h"
#include "tests/support/alloc_counter.h"

namespace {

void BM_Frame(benchmark::State& state) {
    engine::setLogEnabled(false);
    const bool recorded = state.range(0) != 0;
    const std::filesystem::path content = benchsalon::contentDir();
    if (content.empty()) return state.SkipWithError("no content directory");
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "salon-bench-recording.rec";
    engine::SystemWallClock clock;
    SessionOptions options;
    options.contentDir = content;
    options.devices.wallClock = &clock;
    std::string error;
    std::unique_ptr<replay::SessionRecorder> recorder;
    if (recorded) {
        recorder = replay::SessionRecorder::open(file, options, "", error);
        if (!recorder) return state.SkipWithError(error.c_str());
        recorder->plugInto(options.devices);
    }
    GameSession game;
    if (!game.start(options)) return state.SkipWithError("the game did not start");
    // The player walks in circles: a new stick sample every frame.
    for (int i = 0; i < 600; ++i)
        game.joystick().push(i % 4 < 2 ? 1.0f : -1.0f, i % 4 == 1 || i % 4 == 2 ? 1.0f : -1.0f, 0.5);
    for (int i = 0; i < 120; ++i)
        game.step();
    double frames = 0, allocs = 0;
    for (auto _ : state) {
        testsupport::AllocationScope scope;
        if (!game.step()) return state.SkipWithError("a frame failed");
        allocs += static_cast<double>(scope.count());
        frames += 1;
    }
    state.counters["allocs_per_frame"] = frames > 0 ? allocs / frames : 0;
    if (recorder) {
        recorder->endWith(game);
        if (!recorder->finish(error)) state.SkipWithError(error.c_str());
        std::error_code ec;
        state.counters["bytes_per_frame"] =
            static_cast<double>(std::filesystem::file_size(file, ec)) / (frames + 120);
        std::filesystem::remove(file, ec);
    }
}
BENCHMARK(BM_Frame)->ArgName("recorded")->Arg(0)->Arg(1)->Iterations(3000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
