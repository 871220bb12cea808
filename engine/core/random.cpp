/*
 * Draws a repeatable stream of 32-bit numbers from two words of state and maps it onto integer and
 * float ranges. The order of draws matters, since each one moves the state on.
 */
#include "engine/core/random.h"

namespace engine {

void Random::setSeed(uint64_t seed) {
    state_ = 0;
    // The increment has to be odd for the generator to reach its full period, so the low bit is
    // forced to 1.
    inc_ = (seed << 1u) | 1u;
    nextU32();
    state_ += seed;
    nextU32();
}

uint32_t Random::nextU32() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened first, because a span such as -2000000000 to 2000000000 does not fit in an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection sampling keeps every value equally likely.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    do {
        r = nextU32();
    } while (r >= limit);
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::range(float min, float max) {
    return min + (max - min) * value();
}

float Random::value() {
    // 24 bits convert to float exactly, so the largest draw gives exactly 1.
    return static_cast<float>(nextU32() >> 8) / static_cast<float>((1u << 24) - 1);
}

} // namespace engine
