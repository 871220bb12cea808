#pragma once
// The completion callback of a tween: a move-only void() callable kept inside
// the tween's record, never on the heap. A lambda that captures more than
// kCapacity bytes is rejected at compile time.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

class TweenCallback {
  public:
    static constexpr std::size_t kCapacity = 48;

    TweenCallback() = default;

    template <class F, class D = std::decay_t<F>>
    requires(!std::is_same_v<D, TweenCallback> && std::is_invocable_r_v<void, D&>)
        TweenCallback(F&& fn) { // NOLINT: converting on purpose: .onComplete([this] { ... })
        static_assert(sizeof(D) <= kCapacity,
                      "TweenCallback: this callable captures more than 48 bytes; capture a pointer to its "
                      "owner and read the rest from there when it runs");
        static_assert(alignof(D) <= alignof(std::max_align_t), "TweenCallback: the callable is over-aligned");
        static_assert(std::is_nothrow_move_constructible_v<D>,
                      "TweenCallback: the callable must be nothrow move-constructible");
        ::new (static_cast<void*>(storage_)) D(std::forward<F>(fn));
        ops_ = &kOps<D>;
    }

    TweenCallback(TweenCallback&& other) noexcept { takeFrom(other); }
    TweenCallback& operator=(TweenCallback&& other) noexcept {
        if (this != &other) {
            reset();
            takeFrom(other);
        }
        return *this;
    }
    TweenCallback(const TweenCallback&) = delete;
    TweenCallback& operator=(const TweenCallback&) = delete;
    ~TweenCallback() { reset(); }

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

    void takeFrom(TweenCallback& other) noexcept {
        if (!other.ops_) return;
        other.ops_->moveTo(other.storage_, storage_);
        ops_ = std::exchange(other.ops_, nullptr);
    }

    alignas(std::max_align_t) unsigned char storage_[kCapacity];
    const Ops* ops_ = nullptr;
};

} // namespace engine
