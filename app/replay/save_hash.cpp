/*
 * Hashes a save by sorting a copy of its entries by key and feeding each key, type and value into
 * one running 64-bit value.
 */
#include "app/replay/save_hash.h"

#include <algorithm>

#include "engine/save/save_store.h"

namespace replay {

namespace {

void mix(uint64_t& h, const void* bytes, size_t n) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull; // FNV-1a
    }
}

} // namespace

uint64_t saveHash(const engine::SaveStore& store) {
    std::vector<engine::SaveStore::Entry> entries = store.entries();
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
    uint64_t h = 14695981039346656037ull;
    for (const auto& e : entries) {
        // The + 1 takes in the terminator, which marks where the key ends.
        mix(h, e.key.data(), e.key.size() + 1);
        // The type is hashed too, so a number and a text stay distinct.
        const auto type = static_cast<uint8_t>(e.type);
        mix(h, &type, 1);
        if (e.type == engine::SaveStore::ValueType::Int)
            mix(h, &e.intValue, sizeof e.intValue);
        else
            mix(h, e.stringValue.data(), e.stringValue.size() + 1);
    }
    return h;
}

} // namespace replay
