#pragma once
// One seeded generator per world, so that the same seed and inputs replay the
// same game. Our own small generator (PCG32) so the sequence does not depend on
// the standard library's implementation.
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { setSeed(seed); }

    void setSeed(uint64_t seed);
    uint32_t nextU32();

    // [min, maxExclusive); returns min when the range is empty.
    int range(int min, int maxExclusive);
    // [min, max] for floats, as game code expects of a float range.
    float range(float min, float max);
    // [0, 1]
    float value();

    uint64_t state() const { return state_; }

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

} // namespace engine
