/*
 * Hashes owner addresses into a power-of-two table with linear probing. Reads and updates both
 * locate an owner through find, which stops at its key or at the first empty entry. The load limit
 * guarantees such an empty entry, and deletion closes gaps so that probes still reach the keys
 * beyond them.
 */
#include "engine/routine/owner_index.h"

namespace engine {

size_t OwnerIndex::ideal(const void* key) const {
    auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key));
    bits ^= bits >> 17;
    bits *= 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(bits >> 32) & (table_.size() - 1);
}

size_t OwnerIndex::find(const void* key) const {
    const size_t mask = table_.size() - 1;
    size_t i = ideal(key);
    while (table_[i].key && table_[i].key != key)
        i = (i + 1) & mask;
    return i;
}

uint32_t OwnerIndex::head(const void* owner) const {
    // Before the first insert table_ is empty and find has nothing to probe.
    if (count_ == 0) return kNone;
    const Entry& e = table_[find(owner)];
    return e.key ? e.head : kNone;
}

void OwnerIndex::setHead(const void* owner, uint32_t head) {
    if (head == kNone) {
        if (count_ == 0) return;
        size_t i = find(owner);
        if (!table_[i].key) return;
        // Backward-shift deletion keeps every probe chain unbroken without tombstones.
        const size_t mask = table_.size() - 1;
        size_t j = i;
        for (;;) {
            j = (j + 1) & mask;
            if (!table_[j].key) break;
            size_t k = ideal(table_[j].key);
            // An entry stays if its ideal index k lies cyclically after gap i and up to j. With
            // i=62, j=1, k=63 stays but k=60 moves into the gap.
            bool stays = i <= j ? (i < k && k <= j) : (i < k || k <= j);
            if (stays) continue;
            table_[i] = table_[j];
            i = j;
        }
        table_[i] = Entry{};
        --count_;
        return;
    }
    if (count_ != 0) {
        Entry& e = table_[find(owner)];
        if (e.key) {
            e.head = head;
            return;
        }
    }
    // With 64 entries, the 33rd owner triggers growth: 33 * 2 > 64.
    if ((count_ + 1) * 2 > table_.size()) grow();
    Entry& e = table_[find(owner)];
    e.key = owner;
    e.head = head;
    ++count_;
}

void OwnerIndex::grow() {
    std::vector<Entry> old;
    old.swap(table_);
    table_.resize(old.empty() ? 64 : old.size() * 2);
    for (const Entry& e : old)
        if (e.key) table_[find(e.key)] = e;
}

} // namespace engine
