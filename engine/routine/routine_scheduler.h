#pragma once
// Runs the world's timed routines and delayed calls.
//
// The world calls tick() once per frame after every update, ownerDeactivated
// for each component of an object that leaves the active hierarchy, and
// ownerDestroyed for each component being destroyed. Components reach the rest
// through their startRoutine / invoke members.
//
// Tick order: first routines, in the order they were started (those whose
// wait is over, from the frame after they suspended on), then delayed calls in
// due order (delayed_calls.h). A routine may start, stop or invoke anything
// from inside its body, including stopping itself: a running routine that is
// stopped finishes its current segment and is destroyed at its next co_await.
//
// Storage: one slot per routine (its frame, owner, what it waits for, and a
// generation counter so stale handles are harmless), a start-order list of
// (slot, generation) compacted after each tick, and an owner index so an
// object's deactivation only visits its own routines. All of it grows only
// when more routines run at once than ever before.
#include <coroutine>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/routine/delayed_calls.h"
#include "engine/routine/owner_index.h"
#include "engine/routine/routine.h"

namespace engine {

class World;

class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Called by the world.
    void tick();
    void ownerDeactivated(Component& owner);
    void ownerDestroyed(Component& owner);

    // Called by Component's routine members.
    RoutineHandle start(Component& owner, Routine routine);
    void stop(Component& owner, RoutineHandle handle);
    void stopAll(Component& owner);
    DelayedCallHandle invoke(Component& owner, DelayedFn fn, double seconds, WhenInactive whenInactive);
    void cancelInvoke(Component& owner, DelayedCallHandle handle);
    void cancelAllInvokes(Component& owner);

    // False once the routine ended or was stopped (also for a default handle).
    bool isRunning(RoutineHandle handle) const;
    bool isPending(DelayedCallHandle handle) const { return calls_.isPending(handle); }
    size_t routineCount() const { return live_; }
    size_t pendingCallCount() const { return calls_.pendingCount(); }

private:
    friend void routine_detail::suspend(RoutineScheduler*, uint32_t, const routine_detail::Wait&,
                                        std::coroutine_handle<>);

    struct Slot {
        Routine::Handle root;
        std::coroutine_handle<> resumeAt; // the innermost routine of a nested chain
        Component* owner = nullptr;
        double due = 0.0;
        bool (*check)(void*) = nullptr;
        void* context = nullptr;
        int64_t suspendedInFrame = 0;
        uint32_t generation = 1;
        uint32_t prevOfOwner = OwnerIndex::kNone;
        uint32_t nextOfOwner = OwnerIndex::kNone; // also the free list's link
        routine_detail::WaitKind wait = routine_detail::WaitKind::None;
        bool live = false;
        bool running = false;       // its body is on the call stack right now
        bool stopRequested = false; // stopped while running: destroyed at its next suspension
    };
    struct Started {
        uint32_t slot;
        uint32_t generation;
    };

    bool ready(uint32_t index);
    void resume(uint32_t index);
    void stopSlot(uint32_t index);
    void release(uint32_t index);
    void compactOrder();

    World& world_;
    std::vector<Slot> slots_;
    std::vector<Started> order_; // start order; entries of ended routines are dropped after a tick
    OwnerIndex owners_;
    DelayedCallQueue calls_;
    uint32_t freeHead_ = OwnerIndex::kNone;
    size_t live_ = 0;
    bool ticking_ = false;
};

} // namespace engine
