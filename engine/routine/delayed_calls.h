#pragma once
// Delayed calls (Component::invoke): each runs once, in the tick of the first
// frame whose game time reaches its due time, in due order; calls due at the
// same time run in the order they were made. A call never runs in the frame it
// was made in (invoke(fn, 0) runs next frame), so a call that re-invokes itself
// cannot spin inside one tick. Destroying the owner cancels it. Deactivating
// the owner's object does what the call's WhenInactive says: Run runs it even
// if the object is inactive when due, Drop cancels it, Wait parks it when due
// until the object is active again (checked once per tick, in the order the
// calls were parked).
//
// Storage: slots (with generation counters for handles) and a binary min-heap
// of (due, order) entries. Cancelling leaves a stale heap entry that is dropped
// when it reaches the top, or in a rebuild once stale entries outnumber live
// ones. Everything grows only when more calls are pending than ever before.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/routine/delayed_fn.h"
#include "engine/routine/owner_index.h"

namespace engine {

struct Time;

class DelayedCallQueue {
public:
    DelayedCallQueue() = default;
    DelayedCallQueue(const DelayedCallQueue&) = delete;
    DelayedCallQueue& operator=(const DelayedCallQueue&) = delete;

    DelayedCallHandle schedule(Component& owner, DelayedFn fn, double seconds, const Time& now,
                               WhenInactive whenInactive = WhenInactive::Run);
    void cancel(Component& owner, DelayedCallHandle handle);
    void cancelAll(Component& owner);
    // The owner's object left the active hierarchy: cancels its Drop calls.
    void dropInactive(Component& owner);
    bool isPending(DelayedCallHandle handle) const;
    size_t pendingCount() const { return live_; }

    // Runs the calls due at `now`.
    void tick(const Time& now);

private:
    struct Slot {
        DelayedFn fn;
        Component* owner = nullptr;
        int64_t madeInFrame = 0;
        uint32_t generation = 1;
        uint32_t prevOfOwner = OwnerIndex::kNone;
        uint32_t nextOfOwner = OwnerIndex::kNone; // also the free list's link
        WhenInactive whenInactive = WhenInactive::Run;
        bool live = false;
        bool parked = false; // in parked_, not in the heap
    };
    struct Due {
        double time;
        uint64_t order;
        uint32_t slot;
        uint32_t generation;
    };
    static bool later(const Due& a, const Due& b) {
        return a.time != b.time ? a.time > b.time : a.order > b.order;
    }
    bool current(const Due& d) const { return slots_[d.slot].generation == d.generation; }
    void release(uint32_t slot);
    void cancelSlot(uint32_t slot);
    void dropStaleEntries();
    void runParked();
    void run(const Due& d);

    std::vector<Slot> slots_;
    std::vector<Due> heap_;
    std::vector<Due> deferred_; // due in this tick but made in this frame
    std::vector<Due> parked_;   // Wait calls that came due while their object was out
    OwnerIndex owners_;
    uint32_t freeHead_ = OwnerIndex::kNone;
    uint64_t nextOrder_ = 0;
    size_t live_ = 0;
    size_t stale_ = 0; // heap entries whose call was cancelled
    bool ticking_ = false;
};

} // namespace engine
