/*
 * Turns queued contact changes into enter, stay and exit calls. Pairs live in a pool of reused
 * slots, while a separate index of slots keeps them sorted, so lookups are binary searches and a
 * pass visits pairs in a repeatable order. New pairs are made only while report applies its
 * events; handlers it calls afterwards can end pairs, through colliderRemoved, but not add them.
 */
#include "engine/physics/trigger_pairs.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"

namespace engine {

void TriggerPairs::queue(Collider& a, Collider& b, bool begin) {
    events_.push_back({&a, &b, begin});
}

size_t TriggerPairs::lowerBound(uint64_t loOrder, uint64_t hiOrder) const {
    // The searched value 0u is a dummy: the comparator ignores it and tests each slot's pair
    // against the captured orders. With pairs (2,5) and (2,9), a search for (2,7) gives index 1,
    // which is also where that pair would be inserted.
    auto it = std::lower_bound(sorted_.begin(), sorted_.end(), 0u, [&](uint32_t slot, uint32_t) {
        const Pair& p = pool_[slot];
        return p.loOrder < loOrder || (p.loOrder == loOrder && p.hiOrder < hiOrder);
    });
    return static_cast<size_t>(it - sorted_.begin());
}

int TriggerPairs::findSlot(uint64_t loOrder, uint64_t hiOrder) const {
    size_t i = lowerBound(loOrder, hiOrder);
    if (i == sorted_.size()) return -1;
    const Pair& p = pool_[sorted_[i]];
    return p.loOrder == loOrder && p.hiOrder == hiOrder ? static_cast<int>(sorted_[i]) : -1;
}

uint32_t TriggerPairs::newPair(Collider& lo, Collider& hi) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(pool_.size());
        pool_.emplace_back();
    }
    // Taken only after the pool has grown, since emplace_back may move every pair.
    Pair& p = pool_[slot];
    p = Pair{};
    p.lo = &lo;
    p.hi = &hi;
    p.loOrder = lo.physics_.order;
    p.hiOrder = hi.physics_.order;
    p.id = nextId_++;
    // Id 0 marks a free slot, so the counter skips it when it wraps.
    if (nextId_ == 0) nextId_ = 1;
    sorted_.insert(sorted_.begin() + static_cast<std::ptrdiff_t>(lowerBound(p.loOrder, p.hiOrder)), slot);
    return slot;
}

void TriggerPairs::freePair(uint32_t slot) {
    Pair& p = pool_[slot];
    // The slot still holds its orders, and the search needs them to find its place in the index.
    size_t i = lowerBound(p.loOrder, p.hiOrder);
    if (i < sorted_.size() && sorted_[i] == slot)
        sorted_.erase(sorted_.begin() + static_cast<std::ptrdiff_t>(i));
    p.id = 0;
    p.lo = p.hi = nullptr;
    freeSlots_.push_back(slot);
}

size_t TriggerPairs::overlapCount() const {
    size_t n = 0;
    for (uint32_t slot : sorted_)
        if (pool_[slot].entered) ++n;
    return n;
}

template <class StillOn>
void TriggerPairs::deliver(Collider& receiver, Collider& other, Call call, StillOn stillOn) {
    const uint8_t hook = call == Call::Enter  ? Component::kTriggerEnter
                         : call == Call::Stay ? Component::kTriggerStay
                                              : Component::kTriggerExit;
    GameObject* own = &receiver.gameObject();
    GameObject* body = receiver.physics_.owner;
    // When the collider sits on its body's own object the second entry is null, so that object's
    // handlers are not called twice.
    GameObject* sides[2] = {own, body != own ? body : nullptr};
    for (GameObject* object : sides) {
        if (!object || !(object->triggerHooks() & hook)) continue;
        // Only the components whose type overrides this call; index by index,
        // as a handler may add components to this object.
        const std::vector<Component*>& handlers = object->triggerHandlers();
        for (size_t i = 0; i < handlers.size(); ++i) {
            Component* c = handlers[i];
            if (!(c->triggerHooks() & hook)) continue;
            // Asked before each handler, because the previous one may have ended the pair or taken
            // the receiver out of the world; the remaining handlers then hear nothing.
            if (!stillOn()) return;
            if (c->isDestroyed()) continue;
            switch (call) {
            case Call::Enter:
                c->onTriggerEnter(other);
                break;
            case Call::Stay:
                c->onTriggerStay(other);
                break;
            case Call::Exit:
                c->onTriggerExit(other);
                break;
            }
        }
    }
}

void TriggerPairs::tell(const Note& n, Call call) {
    auto stillOn = [this, n] { return alive(n); };
    // Re-read the pair after every call: handlers may end it.
    if (!alive(n)) return;
    Pair& p = pool_[n.slot];
    bool toLo = call == Call::Stay ? p.toldLo : true;
    // Set before the call: if a handler on the lo side switches hi off, colliderRemoved sees the
    // flag and sends lo its exit at once, and the check below stops the enter from reaching hi.
    if (call == Call::Enter) p.toldLo = true;
    if (call == Call::Exit) {
        toLo = p.toldLo;
        // Cleared before the call, so a removal from inside an exit handler does not send this
        // side a second exit.
        p.toldLo = false;
    }
    if (toLo) deliver(*p.lo, *p.hi, call, stillOn);
    if (!alive(n)) return;
    Pair& q = pool_[n.slot];
    bool toHi = call == Call::Stay ? q.toldHi : true;
    if (call == Call::Enter) q.toldHi = true;
    if (call == Call::Exit) {
        toHi = q.toldHi;
        q.toldHi = false;
    }
    if (toHi) deliver(*q.hi, *q.lo, call, stillOn);
}

void TriggerPairs::report() {
    // 1. Apply the step's begin/end events as contact counts.
    for (const Event& e : events_) {
        Collider* lo = e.a;
        Collider* hi = e.b;
        if (hi->physics_.order < lo->physics_.order) std::swap(lo, hi);
        int slot = findSlot(lo->physics_.order, hi->physics_.order);
        if (slot < 0) {
            // An end for a pair that is not on record has nothing to undo and is dropped.
            if (e.begin) pool_[newPair(*lo, *hi)].contacts = 1;
            continue;
        }
        Pair& p = pool_[static_cast<uint32_t>(slot)];
        // A pair that reaches zero is kept until the snapshot: one contact, then an end and a
        // begin, goes 1, 0, 1, and the pair stays entered.
        p.contacts = std::max(0, p.contacts + (e.begin ? 1 : -1));
    }
    events_.clear();

    // 2. The snapshot: what this step reports.
    exits_.clear();
    enters_.clear();
    stays_.clear();
    size_t kept = 0;
    for (uint32_t slot : sorted_) {
        Pair& p = pool_[slot];
        if (p.contacts > 0) {
            if (!p.entered) {
                p.entered = true;
                enters_.push_back({slot, p.id});
            }
            stays_.push_back({slot, p.id});
        } else if (p.entered) {
            exits_.push_back({slot, p.id});
        } else {
            // Began and ended before anyone heard of it.
            p.id = 0;
            // Freed by hand, as freePair would erase from the index this loop is compacting.
            p.lo = p.hi = nullptr;
            freeSlots_.push_back(slot);
            continue;
        }
        sorted_[kept++] = slot;
    }
    sorted_.resize(kept);

    // 3. Exits, enters, stays.
    for (const Note& n : exits_) {
        if (!alive(n)) continue;
        pool_[n.slot].entered = false;
        tell(n, Call::Exit);
        // An exit handler may have removed a collider and so freed this slot already; freeing it
        // again would list it twice and hand it to two pairs.
        if (alive(n)) freePair(n.slot);
    }
    for (const Note& n : enters_)
        tell(n, Call::Enter);
    for (const Note& n : stays_)
        tell(n, Call::Stay);
}

void TriggerPairs::colliderRemoved(Collider& collider) {
    // Queued events hold plain pointers, which the next report would follow.
    std::erase_if(events_, [&](const Event& e) { return e.a == &collider || e.b == &collider; });

    const size_t depth = static_cast<size_t>(removalDepth_);
    if (depth == farewells_.size()) farewells_.emplace_back();
    farewells_[depth].clear();
    size_t kept = 0;
    for (uint32_t slot : sorted_) {
        Pair& p = pool_[slot];
        if (p.lo != &collider && p.hi != &collider) {
            sorted_[kept++] = slot;
            continue;
        }
        bool leavingIsLo = p.lo == &collider;
        bool otherTold = leavingIsLo ? p.toldHi : p.toldLo;
        // A side that has not yet heard the enter gets no exit either, as when the removal happens
        // before this pair's turn in the enter pass.
        if (otherTold) farewells_[depth].push_back({leavingIsLo ? p.hi : p.lo, &collider});
        p.id = 0;
        p.lo = p.hi = nullptr;
        freeSlots_.push_back(slot);
    }
    sorted_.resize(kept);

    // The pairs are gone before anyone is called, so a handler that switches
    // colliders on or off sees a consistent set. A nested removal may grow
    // farewells_, so the list is read by index.
    ++removalDepth_;
    for (size_t i = 0; i < farewells_[depth].size(); ++i) {
        Farewell f = farewells_[depth][i];
        // An earlier farewell's handler may have switched this receiver off.
        if (!f.receiver->inPhysicsWorld()) continue;
        Collider* receiver = f.receiver;
        // The pair's id is already gone, so the receiver's own presence decides whether to go on.
        deliver(*receiver, *f.leaving, Call::Exit, [receiver] { return receiver->inPhysicsWorld(); });
    }
    --removalDepth_;
}

} // namespace engine
