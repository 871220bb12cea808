// Cost of one frame of salon 1 with its product corner busy, and heap
// allocations per frame (content found as salon_fixture.h says): the counter
// and a chair bought, the drive-thru attendant hired, the lane full of cars
// served one box after another while the machine's animation turns its belt.
// Boxes are put back on the drive-thru table outside the timing, so the
// packing table's 40 never run out.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/salon_fixture.h"
#include "engine/core/log.h"
#include "game/customers/LineManager.h"
#include "game/stations/Car_Reception_Table_Pizza_reciver.h"
#include "game/stations/Packing_Table_Pack_Pizza.h"
#include "tests/support/alloc_counter.h"

namespace {

using benchsalon::Salon;

void openSalonOne(engine::MemoryStore& store) {
    store.setInt("current_Environment", 1);
    for (const char* area : {"environment1", "counter1", "CuttingChairs1", "StorageRoom1"}) {
        store.setInt(std::string("1") + area, 1);
        store.setInt(std::string("1Remaining_Price") + area, 0);
    }
    store.setInt("1Entered_1stTime", 1);
    store.setInt("1Packaging_Table_Upgrade_1stTime", 1);
}

void BM_ProductCornerFrameLaneBusy(benchmark::State& state) {
    engine::setLogEnabled(false);
    Salon salon;
    openSalonOne(salon.store);
    if (!salon.load()) {
        state.SkipWithError(salon.error.c_str());
        return;
    }
    engine::GameObject* corner = salon.world.find("Env1/ProductCorner");
    engine::GameObject* table = salon.world.find("Env1/ProductCorner/DriveThru");
    engine::GameObject* packing = salon.world.find("Env1/ProductCorner/PackingTable");
    engine::GameObject* lane = salon.world.find("Env1/ProductCorner/Lane");
    if (!corner || !table || !packing || !lane) {
        state.SkipWithError("salon 1 has no product corner");
        return;
    }
    auto* driveThru = table->getComponent<Car_Reception_Table_Pizza_reciver>();
    const std::vector<engine::GameObject*> boxes = packing->getComponent<Packing_Table_Pack_Pizza>()->BoxList;
    size_t next = 0;
    auto refill = [&] {
        while (driveThru->BoxList.size() < 3) {
            engine::GameObject* box = boxes[next++ % boxes.size()];
            box->setActive(true);
            driveThru->BoxList.push_back(box);
        }
    };
    // Half a minute of play: the cars fill the lane.
    for (int i = 0; i < 30 * 60; ++i) {
        refill();
        salon.world.step();
    }
    const int64_t soldBefore = static_cast<int64_t>(next);
    testsupport::AllocationScope scope;
    for (auto _ : state) {
        salon.world.step();
        if (driveThru->BoxList.size() < 3) {
            state.PauseTiming();
            refill();
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(scope.count()) / static_cast<double>(state.iterations()));
    state.counters["cars"] = lane->getComponent<LineManager>()->CurrentCustomers;
    state.counters["boxes_sold"] = static_cast<double>(static_cast<int64_t>(next) - soldBefore);
}
BENCHMARK(BM_ProductCornerFrameLaneBusy)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
