#pragma once
// A hash of everything a save holds, keys in order: the state hash sees the
// scene, this sees the progress (the wallet, what was bought), so a replay
// that ends in the same place with other money is told apart too.
#include <cstdint>

namespace engine {
class SaveStore;
}

namespace replay {

uint64_t saveHash(const engine::SaveStore& store);

} // namespace replay
