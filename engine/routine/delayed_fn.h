/*
 * Keeps a callable's bytes in a fixed aligned buffer and reaches them through a pointer to a
 * per-type table of functions. The converting constructor, which alone knows the concrete type,
 * picks the table; later calls, moves and destruction go through it. A null table pointer means
 * empty, and the buffer is then not read. A move leaves its source empty, so the callable has one
 * owner at a time.
 */
#pragma once
// The callable of a delayed call (Component::invoke): a move-only void()
// function kept inside the object itself, never on the heap. A lambda that
// captures more than kCapacity bytes is rejected at compile time.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

class DelayedFn {
public:
    static constexpr std::size_t kCapacity = 48;

    DelayedFn() = default;

    // The is_same_v test keeps this template from competing with the move constructor for a
    // DelayedFn argument.
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, DelayedFn> && std::is_invocable_r_v<void, D&>>>
    DelayedFn(F&& fn) { // NOLINT: converting on purpose, so invoke([this] { ... }, 1.0) reads naturally
        static_assert(sizeof(D) <= kCapacity,
                      "DelayedFn: this callable captures more than 48 bytes; capture a pointer or an index "
                      "and look the rest up when the call runs");
        static_assert(alignof(D) <= alignof(std::max_align_t), "DelayedFn: the callable is over-aligned");
        // Moves happen inside noexcept members, where a throwing move would end the program.
        static_assert(std::is_nothrow_move_constructible_v<D>,
                      "DelayedFn: the callable must be nothrow move-constructible");
        ::new (static_cast<void*>(storage_)) D(std::forward<F>(fn));
        ops_ = &kOps<D>;
    }

    DelayedFn(DelayedFn&& other) noexcept { takeFrom(other); }
    DelayedFn& operator=(DelayedFn&& other) noexcept {
        // Without this test a self-move would destroy the callable before moving it.
        if (this != &other) {
            reset();
            takeFrom(other);
        }
        return *this;
    }
    DelayedFn(const DelayedFn&) = delete;
    DelayedFn& operator=(const DelayedFn&) = delete;
    ~DelayedFn() { reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    void operator()() {
        if (ops_) ops_->call(storage_);
    }
    void reset() {
        if (ops_) ops_->destroy(storage_);
        ops_ = nullptr;
    }

private:
    struct Ops {
        void (*call)(void* self);
        void (*moveTo)(void* from, void* to); // move-constructs at `to`, destroys `from`
        void (*destroy)(void* self);
    };
    template <class D>
    static constexpr Ops kOps = {
        [](void* self) { (*std::launder(static_cast<D*>(self)))(); },
        [](void* from, void* to) {
            D* src = std::launder(static_cast<D*>(from));
            ::new (to) D(std::move(*src));
            src->~D();
        },
        [](void* self) { std::launder(static_cast<D*>(self))->~D(); },
    };

    // This object must be empty on entry, since whatever storage_ holds is overwritten without
    // being destroyed.
    void takeFrom(DelayedFn& other) noexcept {
        if (!other.ops_) return;
        other.ops_->moveTo(other.storage_, storage_);
        ops_ = std::exchange(other.ops_, nullptr);
    }

    alignas(std::max_align_t) unsigned char storage_[kCapacity];
    const Ops* ops_ = nullptr;
};

} // namespace engine
