/*
 * Stores by copying the pending keys from the cache into a second map, stored_, from which
 * reopen() fills the cache of a new store.
 */
#include "engine/save/memory_store.h"

namespace engine {

std::unique_ptr<MemoryStore> MemoryStore::reopen() const {
    auto store = std::make_unique<MemoryStore>();
    store->stored_ = stored_;
    for (const auto& [key, value] : stored_)
        store->loadCached(key, value);
    return store;
}

bool MemoryStore::persist(const Pending& pending, std::string& error) {
    // The refusal comes before stored_ is touched, so a failed write leaves none of its changes
    // there.
    if (!failure_.empty()) {
        error = failure_;
        return false;
    }
    if (pending.clearAll) stored_.clear();
    for (const std::string& key : pending.keys) {
        auto it = cache().find(key);
        if (it != cache().end()) {
            stored_.insert_or_assign(key, it->second);
        } else {
            stored_.erase(key);
        }
    }
    return true;
}

} // namespace engine
