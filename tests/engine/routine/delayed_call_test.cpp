// Delayed calls (Component::invoke) and the inline callable that carries them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/routine/delayed_fn.h"
#include "engine/routine/routine_scheduler.h"

namespace {

using Log = std::vector<std::string>;

// Logs each call as name@frame, so comparing the log with a list checks the order of the calls and
// the frame of each one at once.
class Caller : public engine::Component {
public:
    Log log;
    int64_t frame() const { return world().time().frameCount; }
    // The closure keeps the bare pointer, not a copy of the text, so name has to outlive the call;
    // the tests pass string literals. The frame is read when the call runs, not when it is made.
    engine::DelayedCallHandle later(const char* name, double seconds,
                                    engine::WhenInactive whenInactive = engine::WhenInactive::Run) {
        return invoke([this, name] { log.push_back(std::string(name) + "@" + std::to_string(frame())); },
                      seconds, whenInactive);
    }
};

// The members are initialised in the order they are declared, and each initialiser uses the one
// above it: world, then object, then caller. Reordering them would use a member before it exists.
struct DelayedCallTest : ::testing::Test {
    engine::World world;
    engine::GameObject& object = world.createObject("Counter");
    Caller& caller = object.addComponent<Caller>();

    // A step is one frame of 1/60 s at normal time scale, so a delay of 0.1 s made at frame 0
    // comes due at frame 6.
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            world.step();
    }
};

// The delays are made out of order on purpose. At 60 frames a second 0.05 s is frame 3, 0.1 s
// frame 6, 0.2 s frame 12 and 0.3 s frame 18. The three b calls share a due time and keep the
// order they were made in, even with "early" made between them.
TEST_F(DelayedCallTest, CallsRunOnceInDueOrderAndSameDueCallsInTheOrderMade) {
    caller.later("c", 0.3);
    caller.later("a", 0.1);
    caller.later("b1", 0.2);
    caller.later("early", 0.05);
    caller.later("b2", 0.2);
    caller.later("b3", 0.2);
    caller.later("a2", 0.1);
    steps(40);
    EXPECT_EQ(caller.log, (Log{"early@3", "a@6", "a2@6", "b1@12", "b2@12", "b3@12", "c@18"}));
    EXPECT_EQ(world.routines().pendingCallCount(), 0u);
}

// Both calls are overdue by the single tick, since 1/6 s is more than 0.1 s. The log must follow
// the due times, although the later one was made first.
TEST_F(DelayedCallTest, CallsDueInTheSameTickRunInDueOrder) {
    world.time().timeScale = 10.0f; // one frame covers 1/6 s of game time
    caller.later("second", 0.1);
    caller.later("first", 0.05);
    steps(1);
    EXPECT_EQ(caller.log, (Log{"first@1", "second@1"}));
}

// The call is made in update of frame 5, before that frame's tick. Its due time has already been
// reached by then, yet it must wait for the tick of frame 6.
TEST_F(DelayedCallTest, ZeroDelayRunsInTheNextFramesTickEvenWhenMadeDuringUpdate) {
    struct Maker : engine::Component {
        Caller* caller;
        void update() override {
            if (world().time().frameCount == 5) caller->later("zero", 0.0);
        }
    };
    object.addComponent<Maker>().caller = &caller;
    steps(8);
    EXPECT_EQ(caller.log, (Log{"zero@6"}));
}

// Each run makes the next call with no delay. If a tick also took calls made while it runs, this
// one would never end; ten steps must give exactly ten runs.
TEST_F(DelayedCallTest, CallThatInvokesItselfAgainRunsOncePerFrame) {
    struct Repeater : engine::Component {
        int runs = 0;
        void again() {
            ++runs;
            invoke([this] { again(); }, 0.0);
        }
    };
    auto& r = object.addComponent<Repeater>();
    r.invoke([&r] { r.again(); }, 0.0);
    steps(10);
    EXPECT_EQ(r.runs, 10);
}

// No WhenInactive is given, so the default Run applies: the object is inactive from before the
// first step and the call still comes at frame 12.
TEST_F(DelayedCallTest, DeactivationDoesNotCancelAndTheCallRunsOnAnInactiveObject) {
    caller.later("still", 0.2);
    object.setActive(false);
    steps(12);
    EXPECT_EQ(caller.log, (Log{"still@12"}));
    EXPECT_FALSE(object.activeSelf());
}

// What each choice does with an object that is out when the call comes due,
// or goes out and comes back before: frames 6 and 12 are 0.1 s and 0.2 s.
TEST_F(DelayedCallTest, EachWhenInactiveChoiceTreatsAnObjectThatWentOutItsOwnWay) {
    using engine::WhenInactive;
    struct Case {
        const char* name;
        WhenInactive whenInactive;
        int outAt, backAt; // frames; 0: never
        Log expected;
        // Calls still held after the last frame. Only the Wait call whose object never returns
        // leaves one.
        size_t pendingAfter = 0;
    };
    // The call is due at frame 12. Going out at 3 and back at 5 separates Drop from Wait: Drop
    // loses the call the moment the object goes out, and coming back does not restore it, while
    // Wait still runs it on time. Coming back at 20, after the due time, makes Wait run it in that
    // same frame.
    const Case cases[] = {
        {"run, out when due", WhenInactive::Run, 3, 0, {"call@12"}},
        {"drop, out when due", WhenInactive::Drop, 3, 0, {}},
        {"drop, out and back before due", WhenInactive::Drop, 3, 5, {}},
        {"drop, never out", WhenInactive::Drop, 0, 0, {"call@12"}},
        {"wait, out when due, back later", WhenInactive::Wait, 3, 20, {"call@20"}},
        {"wait, out and back before due", WhenInactive::Wait, 3, 5, {"call@12"}},
        {"wait, never back", WhenInactive::Wait, 3, 0, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World w;
        engine::GameObject& parent = w.createObject("Salon");
        Caller& owner = w.createObject("Counter", &parent).addComponent<Caller>();
        owner.later("call", 0.2, c.whenInactive);
        // Counting from 1 keeps frame equal to the world's frame count inside the step, and means
        // an outAt or backAt of 0 matches nothing. The switch comes before the step, so the tick
        // of that frame already sees the new state.
        for (int frame = 1; frame <= 30; ++frame) {
            // The parent goes out: the call is bound to the hierarchy, not to its own object.
            if (frame == c.outAt) parent.setActive(false);
            if (frame == c.backAt) parent.setActive(true);
            w.step();
        }
        EXPECT_EQ(owner.log, c.expected);
        EXPECT_EQ(w.routines().pendingCallCount(), c.pendingAfter)
            << "a waiting call stays pending while its object is out";
    }
}

TEST_F(DelayedCallTest, DropCallsAreNotMadeOnAnInactiveObjectAndOthersOfTheOwnerStay) {
    object.setActive(false);
    // A Drop call is refused when its object is already inactive, and the invalid handle tells the
    // caller so.
    EXPECT_FALSE(caller.later("never", 0.1, engine::WhenInactive::Drop).valid());
    object.setActive(true);
    caller.later("dropped", 0.1, engine::WhenInactive::Drop);
    caller.later("runs", 0.1);
    const auto parked = caller.later("waits", 0.1, engine::WhenInactive::Wait);
    // Due at frame 12, which the ten steps below do not reach but the three after reactivation do.
    // Had the call merely been held back, it would turn up in the second log check.
    caller.later("dropped too", 0.2, engine::WhenInactive::Drop);
    object.setActive(false);
    steps(10);
    EXPECT_EQ(caller.log, (Log{"runs@6"}));
    EXPECT_TRUE(world.routines().isPending(parked));
    caller.cancelInvoke(parked);
    object.setActive(true);
    steps(3);
    EXPECT_EQ(caller.log, (Log{"runs@6"})) << "a parked call can still be cancelled";
    EXPECT_EQ(world.routines().pendingCallCount(), 0u);
}

// Both of the caller's calls come due while its object is out, at frames 12 and 6. After 15 steps
// the object returns, and the next tick, frame 16, runs them by due time, not in the order they
// were made.
TEST_F(DelayedCallTest, ParkedCallsRunInTheOrderTheyCameDueAndTheirOwnersDestructionDropsThem) {
    auto& other = world.createObject("Other").addComponent<Caller>();
    object.setActive(false);
    other.gameObject().setActive(false);
    caller.later("second", 0.2, engine::WhenInactive::Wait);
    caller.later("first", 0.1, engine::WhenInactive::Wait);
    other.later("gone", 0.1, engine::WhenInactive::Wait);
    steps(15);
    world.destroy(other.gameObject());
    object.setActive(true);
    steps(1);
    EXPECT_EQ(caller.log, (Log{"first@16", "second@16"}));
    EXPECT_EQ(world.routines().pendingCallCount(), 0u);
}

TEST_F(DelayedCallTest, DestructionAndCancelsStopPendingCalls) {
    auto& other = world.createObject("Other").addComponent<Caller>();
    auto doomed = other.later("destroyed", 0.1);
    auto cancelled = caller.later("cancelled", 0.1);
    caller.later("kept", 0.1);
    caller.cancelInvoke(cancelled);
    EXPECT_FALSE(world.routines().isPending(cancelled));
    // The owner is destroyed before any step, well ahead of frame 6 when its call would be due.
    world.destroy(other.gameObject());
    steps(10);
    EXPECT_FALSE(world.routines().isPending(doomed));
    EXPECT_EQ(caller.log, (Log{"kept@6"}));

    // Made at frame 10, so due at frames 16 and 22; the twenty steps run to frame 30, past both.
    caller.later("x", 0.1);
    caller.later("y", 0.2);
    caller.cancelAllInvokes();
    steps(20);
    EXPECT_EQ(caller.log, (Log{"kept@6"}));
    EXPECT_EQ(world.routines().pendingCallCount(), 0u);
}

// A handle must name one call, not the slot it sat in. Otherwise cancelling the finished first
// call would take the second one with it. The second is made at frame 1, so it is due at frame 7.
TEST_F(DelayedCallTest, HandlesOfFinishedCallsCancelNothing) {
    auto done = caller.later("first", 0.0);
    steps(1);
    EXPECT_FALSE(world.routines().isPending(done));
    auto next = caller.later("second", 0.1); // likely the same slot
    caller.cancelInvoke(done);
    caller.cancelInvoke(engine::DelayedCallHandle{});
    EXPECT_TRUE(world.routines().isPending(next));
    steps(6);
    EXPECT_EQ(caller.log, (Log{"first@1", "second@7"}));
}

// An hour is 216000 frames, so none of these calls could leave the queue by coming due.
TEST_F(DelayedCallTest, CancellingManyLongCallsKeepsTheQueueSmall) {
    // Stale entries of cancelled calls must not pile up until their due time.
    for (int i = 0; i < 5000; ++i)
        caller.cancelInvoke(caller.later("long", 3600.0));
    caller.later("soon", 0.1);
    steps(6);
    EXPECT_EQ(caller.log, (Log{"soon@6"}));
    EXPECT_EQ(world.routines().pendingCallCount(), 0u);
}

// Counts live copies, so a test sees what a DelayedFn destroys.
struct Token {
    explicit Token(int& live) : live(&live) { ++live; }
    // Hands the count over and leaves the source null, so the emptied token's destructor subtracts
    // nothing. Declaring this constructor also removes the copy constructor, which makes lambdas
    // holding a Token move-only.
    Token(Token&& o) noexcept : live(std::exchange(o.live, nullptr)) {}
    ~Token() {
        if (live) --*live;
    }
    int* live;
};

TEST(DelayedFn, HoldsMoveOnlyCapturesAndDestroysThemExactlyOnce) {
    int live = 0;
    int calls = 0;
    {
        // Both the token and the unique_ptr forbid copying, so this compiles only if DelayedFn
        // never needs to copy what it holds.
        engine::DelayedFn fn = [t = Token(live), p = std::make_unique<int>(7), &calls] { calls += *p; };
        EXPECT_EQ(live, 1);
        engine::DelayedFn moved = std::move(fn);
        EXPECT_FALSE(fn);
        EXPECT_EQ(live, 1);
        // Calling does not use the function up: two calls add 7 each, giving 14.
        moved();
        moved();
        EXPECT_EQ(calls, 14);
        // Moves back into the variable emptied above; the count stays at 1 because the captures
        // change place without being duplicated.
        fn = std::move(moved);
        EXPECT_EQ(live, 1);
    }
    EXPECT_EQ(live, 0);
}

// Cancelling must free the captures at once, with no step in between. Destroying the owner frees
// the other call's captures by the end of the next step.
TEST(DelayedFn, CancelledCallDestroysItsCaptures) {
    engine::World world;
    auto& c = world.createObject("C").addComponent<Caller>();
    int live = 0;
    auto h = c.invoke([t = Token(live)] {}, 1.0);
    auto h2 = c.invoke([t = Token(live)] {}, 1.0);
    EXPECT_EQ(live, 2);
    c.cancelInvoke(h);
    EXPECT_EQ(live, 1);
    world.destroy(c.gameObject());
    world.step();
    EXPECT_EQ(live, 0);
    EXPECT_FALSE(world.routines().isPending(h2));
}

} // namespace
