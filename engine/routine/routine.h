#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   engine::Routine Chair::serve() {
//       co_await engine::wait(2.0);          // 2 s of game time (follows the time scale)
//       co_await engine::nextFrame();
//       co_await engine::waitRealtime(1.0);  // 1 s of unscaled time
//       co_await engine::until([this] { return ready; });
//       co_await finishService();            // another Routine, run as part of this one
//   }
//   ...
//   RoutineHandle h = startRoutine(serve());
//
// startRoutine runs the body at once up to its first co_await; after that the
// world's routine scheduler resumes it in the frame's tick (after every
// update). A suspension always lasts at least until the next frame's tick, so
// wait(0) behaves like nextFrame() and a loop of waits can never spin inside
// one tick. until() checks its predicate once per tick, from the next frame on.
//
// A routine ends when its body returns; it is stopped (its frame destroyed,
// locals' destructors run) when its object becomes inactive, when its owner
// is destroyed, or by stopRoutine/stopAllRoutines. Frames come from the
// thread's frame pool (frame_pool.cpp), not from the heap.
#include <coroutine>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/routine/frame_pool.h"

namespace engine {

class RoutineScheduler;

namespace routine_detail {

enum class WaitKind : uint8_t { None, GameTime, RealTime, NextFrame, Until };

struct Wait {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;
    bool (*check)(void* context) = nullptr; // until(): the predicate's thunk
    void* context = nullptr;
};

// Records what the routine in `slot` waits for and where to resume it.
void suspend(RoutineScheduler* scheduler, uint32_t slot, const Wait& wait, std::coroutine_handle<> at);
[[noreturn]] void routineThrew();

} // namespace routine_detail

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        // The root routine's place in the scheduler; a nested routine inherits
        // its parent's when it is awaited.
        RoutineScheduler* scheduler = nullptr;
        uint32_t slot = 0;
        // The routine awaiting this one, resumed when this one ends.
        std::coroutine_handle<> continuation;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        // Lazy: startRoutine (or the awaiting parent) runs the first segment.
        std::suspend_always initial_suspend() noexcept { return {}; }

        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                auto parent = h.promise().continuation;
                return parent ? parent : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { routine_detail::routineThrew(); }

        static void* operator new(std::size_t size) { return routine_detail::allocateFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            routine_detail::freeFrame(frame, size);
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }

    // Hands the frame over (to the scheduler).
    Handle release() { return std::exchange(handle_, {}); }

    // `co_await child()`: the child runs as part of this routine; this one
    // resumes when the child ends. Stopping the parent destroys the child too.
    struct Awaiter;
    Awaiter operator co_await() && noexcept;

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct Routine::Awaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        promise_type& p = child.handle_.promise();
        p.scheduler = parent.promise().scheduler;
        p.slot = parent.promise().slot;
        p.continuation = parent;
        return child.handle_;
    }
    void await_resume() const noexcept {}
};
inline Routine::Awaiter Routine::operator co_await() && noexcept {
    return Awaiter{std::move(*this)};
}

namespace routine_detail {

struct SimpleAwaiter {
    Wait what;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { suspend(h.promise().scheduler, h.promise().slot, what, h); }
    void await_resume() const noexcept {}
};

// Holds the predicate in the awaiting frame for as long as the wait lasts.
template <class Predicate> struct UntilAwaiter {
    Predicate predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        suspend(h.promise().scheduler, h.promise().slot, Wait{WaitKind::Until, 0.0, &check, this}, h);
    }
    void await_resume() const noexcept {}
    static bool check(void* self) { return static_cast<bool>(static_cast<UntilAwaiter*>(self)->predicate()); }
};

} // namespace routine_detail

// Resume at the first tick whose game time is at least now + seconds.
inline routine_detail::SimpleAwaiter wait(double seconds) {
    return {{routine_detail::WaitKind::GameTime, seconds}};
}
// The same in unscaled time: unaffected by the time scale (pause menus, slow motion).
inline routine_detail::SimpleAwaiter waitRealtime(double seconds) {
    return {{routine_detail::WaitKind::RealTime, seconds}};
}
// Resume in the next frame's tick.
inline routine_detail::SimpleAwaiter nextFrame() {
    return {{routine_detail::WaitKind::NextFrame}};
}
// Resume in the first tick (from the next frame on) where `predicate()` is true.
template <class Predicate>
routine_detail::UntilAwaiter<std::decay_t<Predicate>> until(Predicate&& predicate) {
    static_assert(std::is_invocable_v<std::decay_t<Predicate>&>,
                  "until() takes a callable with no arguments");
    return {std::forward<Predicate>(predicate)};
}

} // namespace engine
