#pragma once
// A link to a component that may be destroyed while the link is kept: it reads
// as null once its target is gone, so code that waits (routines, delayed
// calls) or keeps a link across frames needs no lifetime of its own beside it.
// Fields declare it like a plain pointer (v.visit("Target", Target)).
#include "engine/core/lifetime.h"

namespace engine {

template <class T> class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* target) { reset(target); }
    WeakRef& operator=(T* target) {
        reset(target);
        return *this;
    }

    T* get() const { return life_.alive() ? target_ : nullptr; }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    void reset(T* target = nullptr) {
        target_ = target;
        life_ = target ? target->lifetime() : LifetimeRef();
    }

private:
    T* target_ = nullptr;
    LifetimeRef life_;
};

} // namespace engine
