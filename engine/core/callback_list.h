#pragma once
// An ordered list of handlers raised together: the game's events and trigger relays.
//
// Semantics:
//   - Handlers are called in the order they were added; adding one that is
//     already present adds it again (it is then called twice per raise).
//   - remove() takes the most recently added matching handler; nothing when absent.
//   - raise() calls, in order and synchronously, the handlers present when it
//     starts. A handler removed during a raise (even by an earlier handler of
//     the same raise) is still called in that raise; handlers added during a
//     raise join once the outermost raise of this list has finished. A nested
//     raise of the same list calls the handlers present at its own start,
//     minus those removed before it started.
//   - A handler bound to a Component is skipped once that component is
//     destroyed (its lifetime() is checked); other owners are not checked.
//
// Two kinds of handler:
//   list.add(this, &Customer_AI::onChairFree);      // member: identity = owner + method
//   list.remove(this, &Customer_AI::onChairFree);
//   list.add(lifetime(), this, [this] { ... });     // callable: identity = the key pointer
//   list.remove(this);
// Callables are stored inline (at most kInlineBytes, trivially copyable, so
// capture pointers and plain values); neither kind allocates.
//
// How: entries live in one vector. During a raise it never reallocates: a
// removal only marks the entry (with the raise count at that moment, so raises
// already running still call it), and additions wait in a second vector. When
// the outermost raise ends, marked entries are dropped and waiting ones
// appended. A steady-state raise allocates nothing.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/lifetime.h"
#include "engine/core/log.h"

namespace engine {

template <class... Args> class CallbackList {
public:
    static constexpr std::size_t kInlineBytes = 32;

    CallbackList() = default;
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;

    // Member handler; `Class` may be a base of `Owner`.
    template <class Owner, class Class> void add(Owner* owner, void (Class::*method)(Args...)) {
        static_assert(std::is_base_of_v<Class, Owner>,
                      "CallbackList::add: the method is not a member of the owner");
        if (!owner || !method) {
            logError("CallbackList::add: a member handler needs an owner and a method; nothing added");
            return;
        }
        Entry e;
        Class* target = owner;
        e.owner = target;
        e.kind = &memberKind<Class>;
        e.call = &callMember<Class>;
        std::memcpy(e.storage, &method, sizeof method);
        if constexpr (std::is_base_of_v<Component, Owner>) {
            e.life = owner->lifetime();
            e.checkLife = true;
        }
        push(e);
    }
    template <class Owner, class Class> void remove(Owner* owner, void (Class::*method)(Args...)) {
        Class* target = owner;
        removeLast([&](const Entry& e) {
            if (e.kind != &memberKind<Class> || e.owner != target) return false;
            void (Class::*stored)(Args...);
            std::memcpy(&stored, e.storage, sizeof stored);
            return stored == method;
        });
    }

    // Callable handler identified by `key` (usually the subscriber's `this`);
    // with a lifetime it is skipped once that lifetime ends.
    template <class Fn> void add(const void* key, Fn fn) {
        addCallable(key, std::move(fn), LifetimeRef(), false);
    }
    template <class Fn> void add(LifetimeRef life, const void* key, Fn fn) {
        addCallable(key, std::move(fn), std::move(life), true);
    }
    void remove(const void* key) {
        removeLast([&](const Entry& e) { return e.kind == &callableKind && e.owner == key; });
    }

    void raise(Args... args) {
        if (entries_.empty()) return;
        const uint64_t serial = ++raises_;
        ++depth_;
        RaiseScope scope{*this};
        const std::size_t count =
            entries_.size(); // entries_ does not reallocate until the outermost raise ends
        for (std::size_t i = 0; i < count; ++i) {
            Entry& e = entries_[i];
            if (e.removed && e.removedAtRaise < serial) continue;
            if (e.checkLife && !e.life.alive()) {
                dirty_ = true;
                continue;
            }
            e.call(e, args...);
        }
    }

    // Handlers a raise starting now would call.
    std::size_t size() const {
        std::size_t n = 0;
        for (const Entry& e : entries_)
            n += live(e) ? 1 : 0;
        for (const Entry& e : pending_)
            n += live(e) ? 1 : 0;
        return n;
    }
    bool empty() const { return size() == 0; }

    void clear() {
        pending_.clear();
        if (depth_ == 0) {
            entries_.clear();
            return;
        }
        for (Entry& e : entries_)
            markRemoved(e);
    }

private:
    struct Entry {
        void (*call)(Entry& self, Args&... args) = nullptr;
        const void* owner = nullptr; // the member handler's object, or the callable's key
        const void* kind = nullptr;  // which add() made it (and for members, the class)
        LifetimeRef life;
        uint64_t removedAtRaise = 0; // raises numbered up to this one still call a removed entry
        bool checkLife = false;
        bool removed = false;
        alignas(std::max_align_t) unsigned char storage[kInlineBytes] = {};
    };

    struct RaiseScope {
        CallbackList& list;
        ~RaiseScope() {
            if (--list.depth_ == 0) list.settle();
        }
    };

    template <class Class> static inline const char memberKind = 0;
    static inline const char callableKind = 0;

    template <class Class> static void callMember(Entry& e, Args&... args) {
        void (Class::*method)(Args...);
        std::memcpy(&method, e.storage, sizeof method);
        (static_cast<Class*>(const_cast<void*>(e.owner))->*method)(args...);
    }
    template <class Fn> static void callCallable(Entry& e, Args&... args) {
        (*std::launder(reinterpret_cast<Fn*>(e.storage)))(args...);
    }

    template <class Fn> void addCallable(const void* key, Fn fn, LifetimeRef life, bool checkLife) {
        static_assert(
            sizeof(Fn) <= kInlineBytes,
            "CallbackList: this callable captures more than 32 bytes; capture a pointer and read the "
            "rest when it runs");
        static_assert(std::is_trivially_copyable_v<Fn> && std::is_trivially_destructible_v<Fn>,
                      "CallbackList: callables are stored inline and copied as bytes; capture pointers and "
                      "plain values only (no strings, vectors or smart pointers)");
        static_assert(alignof(Fn) <= alignof(std::max_align_t), "CallbackList: the callable is over-aligned");
        static_assert(std::is_invocable_v<Fn&, Args&...>,
                      "CallbackList: the callable does not take these arguments");
        Entry e;
        e.owner = key;
        e.kind = &callableKind;
        e.call = &callCallable<Fn>;
        ::new (static_cast<void*>(e.storage)) Fn(std::move(fn));
        e.life = std::move(life);
        e.checkLife = checkLife;
        push(e);
    }

    static bool live(const Entry& e) { return !e.removed && (!e.checkLife || e.life.alive()); }

    void push(const Entry& e) {
        if (depth_ == 0)
            entries_.push_back(e);
        else
            pending_.push_back(e);
    }

    void markRemoved(Entry& e) {
        if (e.removed) return;
        e.removed = true;
        e.removedAtRaise = raises_;
        dirty_ = true;
    }

    // Dead owners' entries never match: the address may belong to a new object by now.
    template <class Match> void removeLast(Match match) {
        for (std::size_t i = pending_.size(); i-- > 0;) {
            if (live(pending_[i]) && match(pending_[i])) {
                pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
        for (std::size_t i = entries_.size(); i-- > 0;) {
            Entry& e = entries_[i];
            if (!live(e) || !match(e)) continue;
            if (depth_ == 0)
                entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            else
                markRemoved(e);
            return;
        }
    }

    // After the outermost raise: drop removed and dead entries, then let in the added ones.
    void settle() {
        if (dirty_) {
            std::size_t out = 0;
            for (std::size_t i = 0; i < entries_.size(); ++i)
                if (live(entries_[i])) {
                    if (out != i) entries_[out] = std::move(entries_[i]);
                    ++out;
                }
            entries_.resize(out);
            dirty_ = false;
        }
        for (Entry& e : pending_)
            entries_.push_back(std::move(e));
        pending_.clear();
    }

    std::vector<Entry> entries_;
    std::vector<Entry> pending_; // added during a raise
    uint64_t raises_ = 0;        // raises started so far; numbers each raise
    int depth_ = 0;              // raises of this list running right now
    bool dirty_ = false;         // entries_ holds removed or dead entries
};

} // namespace engine
