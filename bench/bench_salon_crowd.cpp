// Frames of salon 0 with every area bought and 20, 40 or 100 customers about
// (the line's limit raised to that many), and how many times real time the
// headless game runs then: trigger zones, bodies and the crowd all grow with
// the customers.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/salon_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/customers/CustomerCaller.h"
#include "game/customers/LineManager.h"

namespace {

using benchsalon::Salon;

std::vector<CustomerCaller*> callersOf(engine::World& world) {
    std::vector<CustomerCaller*> callers;
    for (engine::GameObject* root : world.roots())
        root->getComponentsInChildren<CustomerCaller>(callers, true);
    return callers;
}

int customersAbout(const std::vector<CustomerCaller*>& callers) {
    int n = 0;
    for (const CustomerCaller* caller : callers)
        for (const engine::GameObject* c : caller->Customer)
            if (c && c->activeInHierarchy()) ++n;
    return n;
}

void BM_SalonFrameWithCustomers(benchmark::State& state) {
    engine::setLogEnabled(false);
    Salon salon;
    if (!salon.load()) {
        state.SkipWithError(salon.error.c_str());
        return;
    }
    const std::vector<CustomerCaller*> callers = callersOf(salon.world);
    if (callers.empty()) {
        state.SkipWithError("the salon has no customer spawner");
        return;
    }
    // The spawners read their line's limit every frame; set before the first.
    for (CustomerCaller* caller : callers)
        if (LineManager* line = caller->gameObject().getComponent<LineManager>())
            line->CustomerLimit = static_cast<int>(state.range(0));
    // A minute of play: the customers come in and take the chairs and the line.
    for (int i = 0; i < 60 * 60; ++i)
        salon.world.step();
    for (auto _ : state)
        salon.world.step();
    state.counters["customers"] = customersAbout(callers);
    // Game seconds per real second: the headless frame is 1/60 s of play.
    state.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * salon.world.config().headlessFrameTime,
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SalonFrameWithCustomers)->Arg(20)->Arg(40)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
