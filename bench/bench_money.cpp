// Cost of the wallet's money operations on full-size (96-digit) values, and the heap allocations
// each makes (the "allocs_per_op" counter; steady play must show 0).

#include <benchmark/benchmark.h>

#include <string>

#include "game/economy/CurrencyData.h"
#include "tests/support/alloc_counter.h"

namespace {

using Currency::CurrencyData;
using Currency::Money;

// 96 mixed digits after a leading digit low enough that two of them add up without reaching the cap,
// so carries and borrows come and go as in real balances.
Money mixedDigits(char lead, unsigned seed) {
    std::string text(1, lead);
    while (text.size() < Currency::kMoneyDigits) {
        seed = seed * 1103515245u + 12345u;
        text += static_cast<char>('0' + (seed >> 16) % 10);
    }
    return Money(text);
}

const Money kLarge = mixedDigits('4', 1);
const Money kSmall = mixedDigits('3', 2);
const Money kLargeCopy = kLarge;

template <typename Op> void measure(benchmark::State& state, Op op) {
    testsupport::AllocationScope allocations;
    for (auto _ : state)
        benchmark::DoNotOptimize(op());
    if (testsupport::allocationCounterActive())
        state.counters["allocs_per_op"] =
            benchmark::Counter(static_cast<double>(allocations.count()), benchmark::Counter::kAvgIterations);
}

void BM_AddCurrency(benchmark::State& state) {
    measure(state, [] { return CurrencyData::AddCurrency(kLarge, kSmall); });
}

void BM_SubtractCurrency(benchmark::State& state) {
    measure(state, [] { return CurrencyData::SubtractCurrency(kLarge, kSmall); });
}

void BM_GreateNumberCheck(benchmark::State& state) {
    // Equal values: the comparison walks every digit.
    measure(state, [] { return CurrencyData::GreateNumberCheck(kLarge, kLargeCopy); });
}

void BM_ConvertedCurrency(benchmark::State& state) {
    measure(state, [] { return CurrencyData::ConvertedCurrency(kLarge); });
}

void BM_NormalizeStored(benchmark::State& state) {
    measure(state, [] { return CurrencyData::NormalizeStored(kLarge); });
}

} // namespace

BENCHMARK(BM_AddCurrency);
BENCHMARK(BM_SubtractCurrency);
BENCHMARK(BM_GreateNumberCheck);
BENCHMARK(BM_ConvertedCurrency);
BENCHMARK(BM_NormalizeStored);

BENCHMARK_MAIN();
