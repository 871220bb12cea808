#pragma once
// Which routines (or delayed calls) belong to which component, so that
// deactivating an object costs one table probe per component, not a walk over
// every routine in the world. The table maps an owner to the first slot of an
// intrusive doubly linked list threaded through the slots themselves
// (`prevOfOwner` / `nextOfOwner`); it is an open-addressing hash table that
// grows only when more components own something at once than ever before.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class OwnerIndex {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    uint32_t head(const void* owner) const;
    // kNone removes the owner.
    void setHead(const void* owner, uint32_t head);
    size_t size() const { return count_; }

    // Slots are any type with `prevOfOwner` and `nextOfOwner` members.
    template <class Slot> void link(std::vector<Slot>& slots, uint32_t index, const void* owner) {
        uint32_t first = head(owner);
        slots[index].prevOfOwner = kNone;
        slots[index].nextOfOwner = first;
        if (first != kNone) slots[first].prevOfOwner = index;
        setHead(owner, index);
    }
    template <class Slot> void unlink(std::vector<Slot>& slots, uint32_t index, const void* owner) {
        Slot& s = slots[index];
        if (s.prevOfOwner != kNone)
            slots[s.prevOfOwner].nextOfOwner = s.nextOfOwner;
        else
            setHead(owner, s.nextOfOwner);
        if (s.nextOfOwner != kNone) slots[s.nextOfOwner].prevOfOwner = s.prevOfOwner;
        s.prevOfOwner = s.nextOfOwner = kNone;
    }

private:
    struct Entry {
        const void* key = nullptr;
        uint32_t head = kNone;
    };
    size_t ideal(const void* key) const;
    size_t find(const void* key) const; // index of the key's entry, or of the empty entry ending its probe
    void grow();

    std::vector<Entry> table_; // capacity is a power of two, at most half full
    size_t count_ = 0;
};

} // namespace engine
