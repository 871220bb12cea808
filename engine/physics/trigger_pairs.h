#pragma once
// Trigger reports: who is inside which zone, and the enter / stay / exit calls.
//
// Guarantees
//   - For every pair of colliders where at least one is a trigger zone and the
//     footprints overlap: onTriggerEnter on the fixed step the overlap begins,
//     onTriggerStay on that step (after the enter) and on every later step of
//     the overlap, onTriggerExit on the step it ends. Solid-solid pairs are
//     never reported; neither are colliders of the same body, nor two static
//     colliders (Box2D pairs only bodies where one is dynamic), nor two
//     colliders of the same non-zero pair group.
//   - Both sides are told. A side is the collider's object and, when the
//     collider sits below its body's object, that object too: every component
//     on them whose type overrides that call (enter, stay or exit) gets it
//     with the OTHER collider (the others would do nothing, so they are not
//     visited).
//     Disabled components are called as well, so a component can switch
//     itself on in response.
//   - Every enter a side was told is followed by exactly one exit to that side
//     while it is in the physics world. When a collider leaves the world
//     (deactivated, disabled, destroyed) its pairs end at once: the other side
//     gets its exit right then, from inside the onDisable that removed it, not
//     on the next step (the leaving collider is still alive at that moment,
//     which it would not be after a destruction). The leaving side is not told.
//   - Within a step: all exits, then all enters, then all stays; each list in
//     pair order, and in a pair the older collider's side first. Pairs are
//     ordered by the creation order of their colliders (object id, then the
//     component's place on its object), never by addresses, so the same inputs
//     give the same calls in the same order.
//   - Handlers may activate, deactivate or destroy objects and switch colliders
//     on and off during a report. The pass walks a snapshot of the pairs; a pair
//     that ended meanwhile is skipped from that moment on (even in the middle of
//     one side's components).
//
// Assumes
//   - Box2D reports sensor overlaps only as begin/end contact events, and only
//     while one body is dynamic: every body a collider shares with others is
//     dynamic and never sleeps (physics_world.h).
//   - Events arrive during b2World::Step (world locked, no game code) or when
//     the physics world itself rebuilds a fixture before the step; a collider
//     that leaves the world has its pending events dropped.
//
// How it works
//   Box2D's listener queues (collider, collider, +1/-1). After the step the
//   queue is applied to a set of pairs sorted by (older order, newer order),
//   counting touching fixture contacts, so an end and a begin in one step (a
//   rebuilt fixture) cancel out. Then the pass: a pair that has contacts and
//   has not been entered is entering; one with no contacts that was entered is
//   exiting; each side has a "told" flag set when it gets the enter and cleared
//   when it gets the exit. Snapshot notes hold a pool slot and the pair's id;
//   a pair freed mid-pass changes id, so its notes no longer match.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Collider;

class TriggerPairs {
public:
    // Box2D began or stopped touching two fixtures.
    void queue(Collider& a, Collider& b, bool begin);
    // After the Box2D step: apply the queue, then exits, enters, stays.
    void report();
    // A collider left the physics world: end its pairs now.
    void colliderRemoved(Collider& collider);
    // Pairs entered and not yet exited.
    size_t overlapCount() const;

private:
    enum class Call : uint8_t { Enter, Stay, Exit };
    struct Pair {
        Collider* lo = nullptr; // the older collider
        Collider* hi = nullptr;
        uint64_t loOrder = 0;
        uint64_t hiOrder = 0;
        uint32_t id = 0;      // 0 while the slot is free
        int contacts = 0;     // touching Box2D contacts between the two
        bool entered = false; // enter reported (or being reported), exit not yet
        bool toldLo = false;  // the lo side got the enter and not yet the exit
        bool toldHi = false;
    };
    struct Event {
        Collider* a;
        Collider* b;
        bool begin;
    };
    struct Note {
        uint32_t slot;
        uint32_t id;
    };
    struct Farewell {
        Collider* receiver; // still in the world
        Collider* leaving;
    };

    size_t lowerBound(uint64_t loOrder, uint64_t hiOrder) const;
    int findSlot(uint64_t loOrder, uint64_t hiOrder) const;
    uint32_t newPair(Collider& lo, Collider& hi);
    void freePair(uint32_t slot);
    bool alive(const Note& n) const { return pool_[n.slot].id == n.id; }
    void tell(const Note& n, Call call);
    // Calls every trigger handler of the receiver's side while `stillOn` holds.
    template <class StillOn>
    static void deliver(Collider& receiver, Collider& other, Call call, StillOn stillOn);

    std::vector<Event> events_;
    std::vector<Pair> pool_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> sorted_; // slots in pair order
    uint32_t nextId_ = 1;
    std::vector<Note> exits_, enters_, stays_;
    std::vector<std::vector<Farewell>> farewells_; // one list per nested removal
    int removalDepth_ = 0;
};

} // namespace engine
