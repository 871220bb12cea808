#include "engine/routine/delayed_calls.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/routine/due_time.h"

namespace engine {

DelayedCallHandle DelayedCallQueue::schedule(Component& owner, DelayedFn fn, double seconds, const Time& now,
                                             WhenInactive whenInactive) {
    uint32_t index;
    if (freeHead_ != OwnerIndex::kNone) {
        index = freeHead_;
        freeHead_ = slots_[index].nextOfOwner;
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.fn = std::move(fn);
    s.owner = &owner;
    s.madeInFrame = now.frameCount;
    s.whenInactive = whenInactive;
    s.live = true;
    owners_.link(slots_, index, &owner);
    ++live_;
    heap_.push_back({dueTime(now.time, seconds), nextOrder_++, index, s.generation});
    std::push_heap(heap_.begin(), heap_.end(), later);
    return {index, s.generation};
}

bool DelayedCallQueue::isPending(DelayedCallHandle handle) const {
    return handle.valid() && handle.slot < slots_.size() &&
           slots_[handle.slot].generation == handle.generation && slots_[handle.slot].live;
}

void DelayedCallQueue::cancel(Component& owner, DelayedCallHandle handle) {
    if (!isPending(handle) || slots_[handle.slot].owner != &owner) return;
    cancelSlot(handle.slot);
    if (!ticking_ && stale_ > 64 && stale_ > live_) dropStaleEntries();
}

void DelayedCallQueue::cancelAll(Component& owner) {
    // A callable's destructor may make or cancel calls of this owner: re-read the head each time.
    for (uint32_t i = owners_.head(&owner); i != OwnerIndex::kNone; i = owners_.head(&owner))
        cancelSlot(i);
    if (!ticking_ && stale_ > 64 && stale_ > live_) dropStaleEntries();
}

void DelayedCallQueue::dropInactive(Component& owner) {
    // Restarts from the head after each cancel, for the same reason as cancelAll;
    // an owner has a handful of calls at most.
    for (uint32_t i = owners_.head(&owner); i != OwnerIndex::kNone;) {
        if (slots_[i].whenInactive != WhenInactive::Drop) {
            i = slots_[i].nextOfOwner;
            continue;
        }
        cancelSlot(i);
        i = owners_.head(&owner);
    }
    if (!ticking_ && stale_ > 64 && stale_ > live_) dropStaleEntries();
}

// A parked call leaves an entry in parked_, which is swept by the next tick;
// only heap entries count as stale.
void DelayedCallQueue::cancelSlot(uint32_t index) {
    const bool inHeap = !slots_[index].parked;
    release(index);
    if (inHeap) ++stale_;
}

void DelayedCallQueue::release(uint32_t index) {
    Slot& s = slots_[index];
    owners_.unlink(slots_, index, s.owner);
    s.owner = nullptr;
    s.live = false;
    s.parked = false;
    if (++s.generation == 0) s.generation = 1;
    --live_;
    DelayedFn fn = std::move(s.fn); // destroyed after the slot is consistent again
    slots_[index].nextOfOwner = freeHead_;
    freeHead_ = index;
}

void DelayedCallQueue::run(const Due& d) {
    // Take the callable out first: it may make or cancel calls, growing slots_.
    DelayedFn fn = std::move(slots_[d.slot].fn);
    release(d.slot);
    fn();
}

// Calls run here never add to parked_ (only the heap loop parks), so the list
// can be compacted in place while they run.
void DelayedCallQueue::runParked() {
    size_t kept = 0;
    for (size_t i = 0; i < parked_.size(); ++i) {
        const Due d = parked_[i];
        if (!current(d)) continue; // cancelled while parked
        if (!slots_[d.slot].owner->gameObject().activeInHierarchy()) {
            parked_[kept++] = d;
            continue;
        }
        run(d);
    }
    parked_.resize(kept);
}

void DelayedCallQueue::dropStaleEntries() {
    heap_.erase(std::remove_if(heap_.begin(), heap_.end(), [this](const Due& d) { return !current(d); }),
                heap_.end());
    std::make_heap(heap_.begin(), heap_.end(), later);
    stale_ = 0;
}

void DelayedCallQueue::tick(const Time& now) {
    if (ticking_) return;
    ticking_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{ticking_};
    if (!parked_.empty()) runParked();
    deferred_.clear();
    while (!heap_.empty() && isDue(heap_.front().time, now.time)) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        Due d = heap_.back();
        heap_.pop_back();
        if (!current(d)) {
            --stale_;
            continue;
        }
        if (slots_[d.slot].madeInFrame >= now.frameCount) {
            deferred_.push_back(d);
            continue;
        }
        Slot& s = slots_[d.slot];
        if (s.whenInactive == WhenInactive::Wait && !s.owner->gameObject().activeInHierarchy()) {
            s.parked = true;
            parked_.push_back(d);
            continue;
        }
        run(d);
    }
    for (const Due& d : deferred_) {
        heap_.push_back(d);
        std::push_heap(heap_.begin(), heap_.end(), later);
    }
    deferred_.clear();
    if (stale_ > 64 && stale_ > live_) dropStaleEntries();
}

} // namespace engine
