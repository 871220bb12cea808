// The settings store: durable writes (one committed transaction each, with
// the heap allocations they make) and cached reads.
#include "engine/save/memory_store.h"
#include "engine/save/sqlite_store.h"

#include <benchmark/benchmark.h>

#include "tests/support/alloc_counter.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// A store in a fresh temp folder, removed afterwards.
class ScratchStore {
public:
    ScratchStore() {
        // mkdtemp overwrites the X's in place with a unique suffix, so the pattern has to be a
        // writable string and is the folder's real name only after the call succeeds.
        std::string pattern = (std::filesystem::temp_directory_path() / "salon-bench-store-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
        store_ = engine::SqliteStore::open(dir_ / "save.db");
    }
    ~ScratchStore() {
        // The store goes first so the database is closed before its folder is deleted. Left to
        // member destruction it would outlive this body, and so the removal below.
        store_.reset();
        // With an error code the removal reports failure instead of throwing, and an exception
        // leaving a destructor would end the whole run.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Null when the open gave no store, so each benchmark checks it before use. Ownership stays
    // here: the pointer is good only as long as the ScratchStore.
    engine::SqliteStore* get() { return store_.get(); }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::SqliteStore> store_;
};

// Heap allocations (operator new and the C allocator: SQLite's too) per write.
void countAllocations(benchmark::State& state, const testsupport::AllocationScope& scope) {
    // Call it after the timed loop, when iterations() is the full count: 3,000 allocations over
    // 1,000 writes give 3.
    state.counters["allocs_per_write"] =
        benchmark::Counter(static_cast<double>(scope.count()) / static_cast<double>(state.iterations()));
}

// Leaves 302 keys, so the timed calls look up their key among many, not in an empty store.
void fillLikeAGame(engine::SaveStore& store) {
    for (int i = 0; i < 300; ++i)
        store.setInt("0Key" + std::to_string(i), i);
    store.setString("Currency", std::string(96, '9'));
    store.setInt("0PlayerSpeed", 4);
}

void BM_SetIntDurable(benchmark::State& state) {
    ScratchStore scratch;
    if (!scratch.get()) return state.SkipWithError("cannot open the store");
    int value = 0;
    // The first write creates the key before counting starts, so the loop measures updates alone.
    // It stores 0 and the loop goes on with 1, 2, 3, so no write repeats the value before it.
    scratch.get()->setInt("0Remaining_PriceCuttingChairs2", value);
    testsupport::AllocationScope scope;
    for (auto _ : state)
        benchmark::DoNotOptimize(scratch.get()->setInt("0Remaining_PriceCuttingChairs2", ++value));
    countAllocations(state, scope);
}
BENCHMARK(BM_SetIntDurable)->Unit(benchmark::kMicrosecond);

void BM_SetString96Durable(benchmark::State& state) {
    ScratchStore scratch;
    if (!scratch.get()) return state.SkipWithError("cannot open the store");
    // One buffer serves the whole loop with its last digit edited in place, so the benchmark adds
    // no string building to the count.
    std::string value(96, '1');
    scratch.get()->setString("Currency", value);
    int step = 0;
    testsupport::AllocationScope scope;
    for (auto _ : state) {
        // A changed value each time: an unchanged one is not written at all.
        value[95] = static_cast<char>('0' + ++step % 10);
        benchmark::DoNotOptimize(scratch.get()->setString("Currency", value));
    }
    countAllocations(state, scope);
}
BENCHMARK(BM_SetString96Durable)->Unit(benchmark::kMicrosecond);

// One payment step: wallet and remaining price in one transaction.
void BM_BatchOfTwoDurable(benchmark::State& state) {
    ScratchStore scratch;
    if (!scratch.get()) return state.SkipWithError("cannot open the store");
    engine::SaveStore& store = *scratch.get();
    std::string wallet(96, '5');
    int price = 0;
    auto payment = [&] {
        // Both values change on each call: the first stores a wallet ending in 0 and price 1, the
        // second one ending in 1 and price 2. After 9 the digit returns to 0, still unlike the one
        // before.
        wallet[95] = static_cast<char>('0' + price % 10);
        // Opened ahead of both writes so that they fall into the one commit below.
        auto batch = store.batch();
        store.setString("Currency", wallet);
        store.setInt("0Remaining_PriceCuttingChairs2", ++price);
        return batch.commit();
    };
    payment();
    testsupport::AllocationScope scope;
    for (auto _ : state)
        benchmark::DoNotOptimize(payment());
    countAllocations(state, scope);
}
BENCHMARK(BM_BatchOfTwoDurable)->Unit(benchmark::kMicrosecond);

// The store's own bookkeeping without a disk.
void BM_SetIntMemory(benchmark::State& state) {
    engine::MemoryStore store;
    fillLikeAGame(store);
    int value = 0;
    store.setInt("0Remaining_PriceCuttingChairs2", value);
    testsupport::AllocationScope scope;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.setInt("0Remaining_PriceCuttingChairs2", ++value));
    countAllocations(state, scope);
}
BENCHMARK(BM_SetIntMemory);

void BM_GetIntCached(benchmark::State& state) {
    ScratchStore scratch;
    if (!scratch.get()) return state.SkipWithError("cannot open the store");
    fillLikeAGame(*scratch.get());
    for (auto _ : state)
        benchmark::DoNotOptimize(scratch.get()->getInt("0PlayerSpeed", 4));
}
BENCHMARK(BM_GetIntCached);

void BM_FindStringCached(benchmark::State& state) {
    ScratchStore scratch;
    if (!scratch.get()) return state.SkipWithError("cannot open the store");
    fillLikeAGame(*scratch.get());
    for (auto _ : state)
        benchmark::DoNotOptimize(scratch.get()->findString("Currency"));
}
BENCHMARK(BM_FindStringCached);

void BM_ReadStringCached(benchmark::State& state) {
    ScratchStore scratch;
    if (!scratch.get()) return state.SkipWithError("cannot open the store");
    fillLikeAGame(*scratch.get());
    std::string out;
    // Room for more than the 96 characters stored, and kept across iterations, so the string need
    // not grow inside the loop.
    out.reserve(128);
    for (auto _ : state) {
        benchmark::DoNotOptimize(scratch.get()->readString("Currency", out));
        // Handing over the buffer's address as well keeps the compiler from treating the copied
        // characters as unused.
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ReadStringCached);

// The convenient form: a new std::string per call.
void BM_GetStringCached(benchmark::State& state) {
    ScratchStore scratch;
    if (!scratch.get()) return state.SkipWithError("cannot open the store");
    fillLikeAGame(*scratch.get());
    // At 96 characters the result is too long for the usual in-place string buffer, so the time
    // includes a heap allocation and its release.
    for (auto _ : state)
        benchmark::DoNotOptimize(scratch.get()->getString("Currency", "0"));
}
BENCHMARK(BM_GetStringCached);

} // namespace

BENCHMARK_MAIN();
