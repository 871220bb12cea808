/*
 * Drives coroutines from a per-frame tick. Starting one puts its frame in a slot, links it to its
 * owner and runs it to its first suspension, where suspend records the resume point and the
 * condition to wait for. Each tick then checks those conditions in start order and resumes the
 * routines that are ready. Slots are reused through a free list, and a generation tells a slot's
 * present routine from earlier ones. A routine stopped while it is on the call stack is only
 * marked, and its frame is destroyed once control comes back.
 */
#include "engine/routine/routine_scheduler.h"

#include <cstdlib>
#include <exception>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/routine/due_time.h"

namespace engine {

namespace routine_detail {

// `at` is the coroutine that reached the co_await, which may be a nested child; the slot's root
// stays the outermost one. The tick resumes `at` directly, and a child that ends passes control to
// its parent.
void suspend(RoutineScheduler* scheduler, uint32_t slot, const Wait& wait, std::coroutine_handle<> at) {
    if (!scheduler) {
        logFatal("a Routine was resumed by hand: start routines with Component::startRoutine");
        std::abort();
    }
    RoutineScheduler::Slot& s = scheduler->slots_[slot];
    const Time& time = scheduler->world_.time();
    s.resumeAt = at;
    s.wait = wait.kind;
    s.suspendedInFrame = time.frameCount;
    s.check = wait.check;
    s.context = wait.context;
    if (wait.kind == WaitKind::GameTime) s.due = dueTime(time.time, wait.seconds);
    if (wait.kind == WaitKind::RealTime) s.due = dueTime(time.unscaledTime, wait.seconds);
}

void routineThrew() {
    std::string what = "unknown exception";
    try {
        // Rethrows the exception being handled, to read its text; this works only when called from
        // within a handler, as unhandled_exception is.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    logFatal("a timed routine threw (" + what + "); routines must not let exceptions escape");
    std::abort();
}

} // namespace routine_detail

RoutineScheduler::RoutineScheduler(World& world) : world_(world) {}

RoutineScheduler::~RoutineScheduler() {
    // The world destroys every object first, so normally nothing is left.
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].live) stopSlot(i);
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
    if (!routine) return {};
    // On this early return the by-value `routine` destroys its frame, with no line of the body
    // run.
    if (owner.isDestroyed() || !owner.gameObject().activeInHierarchy()) {
        logWarning("startRoutine on '" + owner.gameObject().path() +
                   "' ignored: the object is inactive or destroyed, so the routine would be stopped at once");
        return {};
    }
    uint32_t index;
    if (freeHead_ != OwnerIndex::kNone) {
        index = freeHead_;
        freeHead_ = slots_[index].nextOfOwner;
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    // From here the slot owns the frame, and release(index) is what destroys it.
    s.root = routine.release();
    s.resumeAt = s.root;
    s.owner = &owner;
    s.wait = routine_detail::WaitKind::None;
    s.live = true;
    s.stopRequested = false;
    s.root.promise().scheduler = this;
    s.root.promise().slot = index;
    owners_.link(slots_, index, &owner);
    order_.push_back({index, s.generation});
    ++live_;
    // Made before resume, which may grow slots_ and leave `s` dangling, or end the routine and
    // advance the generation. In the latter case the caller gets a handle that already reads as
    // not running.
    RoutineHandle handle{index, s.generation};
    resume(index); // the first segment runs now, as the caller expects
    return handle;
}

// A routine marked for stopping counts as not running, even though its frame still exists.
bool RoutineScheduler::isRunning(RoutineHandle handle) const {
    return handle.valid() && handle.slot < slots_.size() &&
           slots_[handle.slot].generation == handle.generation && slots_[handle.slot].live &&
           !slots_[handle.slot].stopRequested;
}

void RoutineScheduler::stop(Component& owner, RoutineHandle handle) {
    if (!isRunning(handle)) return;
    if (slots_[handle.slot].owner != &owner) {
        logWarning("stopRoutine on '" + owner.gameObject().path() +
                   "' ignored: the routine belongs to another component; stop it through its owner");
        return;
    }
    stopSlot(handle.slot);
}

void RoutineScheduler::stopAll(Component& owner) {
    // Destroying a frame runs its locals' destructors, which may start or stop
    // routines of this owner: re-read the head each time.
    for (uint32_t i = owners_.head(&owner); i != OwnerIndex::kNone; i = owners_.head(&owner))
        stopSlot(i);
}

// Routines stop whatever they wait for, while delayed calls other than Drop ones stay pending.
void RoutineScheduler::ownerDeactivated(Component& owner) {
    stopAll(owner);
    calls_.dropInactive(owner);
}

void RoutineScheduler::ownerDestroyed(Component& owner) {
    stopAll(owner);
    calls_.cancelAll(owner);
}

DelayedCallHandle RoutineScheduler::invoke(Component& owner, DelayedFn fn, double seconds,
                                           WhenInactive whenInactive) {
    if (!fn) return {};
    if (owner.isDestroyed()) {
        logWarning("invoke on '" + owner.gameObject().path() + "' ignored: the component is destroyed");
        return {};
    }
    // Its object is already out, so it would be dropped at once.
    if (whenInactive == WhenInactive::Drop && !owner.gameObject().activeInHierarchy()) return {};
    return calls_.schedule(owner, std::move(fn), seconds, world_.time(), whenInactive);
}

void RoutineScheduler::cancelInvoke(Component& owner, DelayedCallHandle handle) {
    calls_.cancel(owner, handle);
}
void RoutineScheduler::cancelAllInvokes(Component& owner) {
    calls_.cancelAll(owner);
}

// Unlinking comes first, even for a running routine, so that the loop in stopAll sees a new head
// and ends. Clearing the owner keeps release from unlinking a second time.
void RoutineScheduler::stopSlot(uint32_t index) {
    Slot& s = slots_[index];
    if (s.owner) owners_.unlink(slots_, index, s.owner);
    s.owner = nullptr;
    // A frame must not be destroyed while its own code or its until() predicate is executing;
    // resume or tick releases it afterwards.
    if (s.running) {
        s.stopRequested = true;
        return;
    }
    release(index);
}

void RoutineScheduler::release(uint32_t index) {
    Slot& s = slots_[index];
    if (s.owner) owners_.unlink(slots_, index, s.owner);
    // Copied out because the slot is wiped before the frame is destroyed. Destroying the root also
    // destroys a nested child, which lives in an awaiter inside its parent's frame.
    Routine::Handle root = s.root;
    s.root = {};
    s.resumeAt = {};
    s.owner = nullptr;
    s.live = false;
    s.running = false;
    s.stopRequested = false;
    s.wait = routine_detail::WaitKind::None;
    // Makes old handles and order_ entries stale at once; a wrap to 0 is skipped to 1.
    if (++s.generation == 0) s.generation = 1;
    s.nextOfOwner = freeHead_;
    freeHead_ = index;
    --live_;
    // Last: the frame's destructors may start routines and so reuse or grow slots_.
    root.destroy();
}

void RoutineScheduler::resume(uint32_t index) {
    Slot& s = slots_[index];
    std::coroutine_handle<> at = s.resumeAt;
    Routine::Handle root = s.root;
    s.wait = routine_detail::WaitKind::None;
    s.running = true;
    at.resume(); // may grow slots_: index again below
    Slot& after = slots_[index];
    after.running = false;
    // Tests the root, not `at`: a finished child only hands control back to its parent. If the
    // root is merely suspended, the slot keeps it for a later tick.
    if (root.done() || after.stopRequested) release(index);
}

bool RoutineScheduler::ready(uint32_t index) {
    const Slot& s = slots_[index];
    const Time& time = world_.time();
    // A routine suspended in frame 10 is first considered in frame 11, however short its wait.
    if (s.suspendedInFrame >= time.frameCount) return false;
    switch (s.wait) {
    case routine_detail::WaitKind::GameTime:
        return isDue(s.due, time.time);
    case routine_detail::WaitKind::RealTime:
        return isDue(s.due, time.unscaledTime);
    case routine_detail::WaitKind::NextFrame:
        return true;
    case routine_detail::WaitKind::Until: {
        // The predicate is game code: while it runs, a stop only marks the routine.
        slots_[index].running = true;
        bool met = s.check(s.context);
        // Indexed again instead of using `s`, since the predicate may start routines and grow
        // slots_.
        slots_[index].running = false;
        return met;
    }
    case routine_detail::WaitKind::None:
        return false;
    }
    return false;
}

void RoutineScheduler::tick() {
    // A routine or predicate that calls back into tick returns here, leaving the outer loop in
    // charge.
    if (ticking_) return;
    ticking_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{ticking_};
    // Routines started during this tick are appended and skipped: they
    // suspended in this frame.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy, because resuming may start routines and reallocate order_.
        const Started entry = order_[i];
        if (slots_[entry.slot].generation != entry.generation || !slots_[entry.slot].live) continue;
        if (slots_[entry.slot].running) continue; // awaiting inside a routine that runs further up the stack
        const bool go = ready(entry.slot);
        // Tested before `go`, so a predicate that stops its own routine and then returns true does
        // not resume it.
        if (slots_[entry.slot].stopRequested) { // by its own until() predicate
            release(entry.slot);
            continue;
        }
        if (go) resume(entry.slot);
    }
    // Left until the loop is over, so that indexes into order_ do not shift under it. Delayed
    // calls run after the routines and see what those changed in this frame.
    compactOrder();
    calls_.tick(world_.time());
}

// Keeps the surviving entries in start order. Writing in place works because `out` never passes
// the entry being read.
void RoutineScheduler::compactOrder() {
    size_t out = 0;
    for (const Started& entry : order_)
        if (slots_[entry.slot].generation == entry.generation && slots_[entry.slot].live)
            order_[out++] = entry;
    order_.resize(out);
}

} // namespace engine
