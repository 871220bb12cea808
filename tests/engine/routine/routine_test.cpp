// Timed routines: when they run, how long waits last, and when they stop.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_scheduler.h"

namespace {

using Log = std::vector<std::string>;

// Counts live instances, so a test can see a stopped routine's locals destroyed.
struct Probe {
    // Keeps a reference to the counter, so the counter has to outlive the routine frame that holds
    // the probe.
    explicit Probe(int& alive) : alive(alive) { ++alive; }
    ~Probe() { --alive; }
    int& alive;
};

// Gathers the small routines the tests start. They report through the log, through resumedAt, or
// through the number of live probes, which shows whether a routine's frame still exists.
class Runner : public engine::Component {
public:
    Log log;
    int alive = 0; // Probes living in this component's routine frames
    // The last frame in which a waiting routine went on; -1 means it has not resumed.
    int64_t resumedAt = -1;
    bool ready = false;
    // How many times the predicate of untilReady was evaluated, which shows how often the
    // scheduler asks.
    int checks = 0;

    int64_t frame() const { return world().time().frameCount; }
    void mark(const std::string& what) { log.push_back(what + "@" + std::to_string(frame())); }

    engine::Routine waitOnce(double seconds) {
        co_await engine::wait(seconds);
        resumedAt = frame();
    }
    engine::Routine waitRealtimeOnce(double seconds) {
        co_await engine::waitRealtime(seconds);
        resumedAt = frame();
    }
    // Three segments divided by two waits: the first runs at the start, the second one frame
    // later, the third 30 frames after that.
    engine::Routine segments() {
        mark("first");
        co_await engine::nextFrame();
        mark("second");
        co_await engine::wait(0.5);
        mark("third");
    }
    // The co_return is what makes this a coroutine; without any wait the body runs to its end in
    // one go.
    engine::Routine endsAtOnce() {
        mark("only");
        co_return;
    }
    engine::Routine frames(int count) {
        for (int i = 0; i < count; ++i) {
            co_await engine::nextFrame();
            mark("tick");
        }
    }
    engine::Routine untilReady() {
        co_await engine::until([this] {
            ++checks;
            return ready;
        });
        resumedAt = frame();
    }
    // The probe is a local of the routine, so alive falls when the frame is destroyed, whether the
    // body finished or was stopped. The mark tells the two apart.
    engine::Routine guarded(double seconds) {
        Probe probe(alive);
        co_await engine::wait(seconds);
        mark("after-wait");
    }
    // The name is taken by value so that it is stored in the coroutine frame; a reference to the
    // caller's temporary could dangle after the wait.
    engine::Routine child(std::string name) {
        Probe probe(alive);
        mark(name + "-begin");
        co_await engine::wait(0.1);
        mark(name + "-end");
    }
    // Awaits two children in turn. While one of them waits, two probes are alive: the parent's and
    // the child's.
    engine::Routine parent() {
        Probe probe(alive);
        mark("parent-begin");
        co_await child("child");
        mark("parent-resumed");
        co_await child("second-child");
        mark("parent-end");
    }
    engine::Routine stopsItself() {
        Probe probe(alive);
        co_await engine::nextFrame();
        stopAllRoutines();
        mark("rest-of-segment"); // a stopped routine still finishes the segment it is in
        co_await engine::nextFrame();
        mark("never");
    }
    engine::Routine deactivatesOwnObject() {
        Probe probe(alive);
        co_await engine::nextFrame();
        gameObject().setActive(false);
        co_await engine::nextFrame();
        mark("never");
    }
    engine::Routine startsAnother() {
        co_await engine::nextFrame();
        mark("outer");
        startRoutine(segments()); // its first segment runs inside this one
        mark("outer-after-start");
    }
    // Never ends by itself. It logs the bare name, because its test is about the order within each
    // tick.
    engine::Routine named(std::string name) {
        for (;;) {
            co_await engine::nextFrame();
            log.push_back(name);
        }
    }
};

// The object is called Chair, a name the test of the log message looks for. Members are built top
// to bottom, each from the one before.
struct RoutineTest : ::testing::Test {
    engine::World world;
    engine::GameObject& object = world.createObject("Chair");
    Runner& runner = object.addComponent<Runner>();

    void steps(int n) {
        for (int i = 0; i < n; ++i)
            world.step();
    }
    bool running(engine::RoutineHandle h) { return world.routines().isRunning(h); }
};

// The second segment runs at frame 1 and its 0.5 s wait adds 30 frames, so the third runs at frame
// 31, the last step taken. After that nothing may be left in the scheduler.
TEST_F(RoutineTest, FirstSegmentRunsInsideStartRoutineAndTheRestInLaterTicks) {
    auto h = runner.startRoutine(runner.segments());
    EXPECT_EQ(runner.log, (Log{"first@0"}));
    EXPECT_TRUE(running(h));
    steps(31);
    EXPECT_EQ(runner.log, (Log{"first@0", "second@1", "third@31"}));
    EXPECT_FALSE(running(h));
    EXPECT_EQ(world.routines().routineCount(), 0u);
}

// A valid handle means the start was accepted, not that the routine is still going. Compare the
// start on an inactive object, which gives an invalid one.
TEST_F(RoutineTest, BodyThatEndsBeforeSuspendingReturnsAFinishedHandle) {
    auto h = runner.startRoutine(runner.endsAtOnce());
    EXPECT_EQ(runner.log, (Log{"only@0"}));
    EXPECT_TRUE(h.valid());
    EXPECT_FALSE(running(h));
    EXPECT_EQ(world.routines().routineCount(), 0u);
}

// Frames until a wait started after `before` frames resumes, at 60 frames a second.
struct WaitCase {
    double seconds;
    int before;
    int64_t frames;
};

// Lets GoogleTest print a failing parameter in readable form instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const WaitCase& c) {
    return os << "wait(" << c.seconds << ") after " << c.before << " frames";
}

class WaitFrames : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

// Runs five frames past the expected one, so a late resume is reported with its real frame count.
// Subtracting before makes the result independent of when the wait began.
TEST_P(WaitFrames, ResumesAtFirstTickWhoseGameTimeReachesTheDueTime) {
    const WaitCase c = GetParam();
    steps(c.before);
    runner.startRoutine(runner.waitOnce(c.seconds));
    steps(static_cast<int>(c.frames) + 5);
    EXPECT_EQ(runner.resumedAt - c.before, c.frames)
        << "wait(" << c.seconds << ") after " << c.before << " frames";
}

// The 0.5 s wait is repeated from frames 0, 7 and 1000, because the sum of many frame times must
// not round a wait into one frame more or less.
INSTANTIATE_TEST_SUITE_P(Routine, WaitFrames,
                         ::testing::Values(WaitCase{0.5, 0, 30}, WaitCase{0.5, 7, 30},
                                           WaitCase{0.5, 1000, 30}, WaitCase{1.0, 0, 60},
                                           WaitCase{2.0, 13, 120}, WaitCase{0.25, 3, 15}, WaitCase{0.1, 0, 6},
                                           WaitCase{1.0 / 60.0, 0, 1},
                                           WaitCase{0.0, 0, 1},     // never within the frame it was asked in
                                           WaitCase{-1.0, 4, 1},    // a negative wait counts as zero
                                           WaitCase{0.51, 0, 31})); // not yet due at 0.5: one more frame

// Frame 10 plus the 30 frames of 0.5 s gives 40. Counting from the tick or from the next frame's
// time could shift this by one.
TEST_F(RoutineTest, WaitStartedInsideUpdateCountsFromThatFramesTime) {
    // Started in update of frame 10 (time 10/60): the tick of frame 10 comes later
    // in the same frame, but the wait runs from that frame's time.
    struct Starter : engine::Component {
        Runner* runner = nullptr;
        void update() override {
            if (world().time().frameCount == 10) runner->startRoutine(runner->waitOnce(0.5));
        }
    };
    object.addComponent<Starter>().runner = &runner;
    steps(60);
    EXPECT_EQ(runner.resumedAt, 40);
}

// At half speed a frame adds 1/120 s of game time, so 0.5 s takes 60 frames, while the real-time
// wait still takes 30.
TEST_F(RoutineTest, WaitFollowsTheTimeScaleAndWaitRealtimeDoesNot) {
    auto& other = world.createObject("Clock").addComponent<Runner>();
    world.time().timeScale = 0.5f;
    runner.startRoutine(runner.waitOnce(0.5));
    other.startRoutine(other.waitRealtimeOnce(0.5));
    steps(70);
    EXPECT_EQ(runner.resumedAt, 60);
    EXPECT_EQ(other.resumedAt, 30);

    // The second round starts at frame 70. Real time needs 6 more frames for 0.1 s, giving 76;
    // game time stands still, so the other routine stays at -1 through all 120 steps.
    world.time().timeScale = 0.0f; // paused: game-time waits hold, real-time waits do not
    runner.resumedAt = other.resumedAt = -1;
    runner.startRoutine(runner.waitOnce(0.1));
    other.startRoutine(other.waitRealtimeOnce(0.1));
    steps(120);
    EXPECT_EQ(runner.resumedAt, -1);
    EXPECT_EQ(other.resumedAt, 76);
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    runner.startRoutine(runner.frames(3));
    steps(5);
    EXPECT_EQ(runner.log, (Log{"tick@1", "tick@2", "tick@3"}));
}

TEST_F(RoutineTest, UntilChecksOncePerTickAndResumesOnTheFirstFrameItIsTrue) {
    runner.ready = true; // already true: still waits for the next tick
    runner.startRoutine(runner.untilReady());
    // Starting the wait does not evaluate the predicate; the first check belongs to the next tick.
    EXPECT_EQ(runner.checks, 0);
    steps(1);
    EXPECT_EQ(runner.resumedAt, 1);
    EXPECT_EQ(runner.checks, 1);

    runner.ready = false;
    runner.checks = 0;
    runner.startRoutine(runner.untilReady());
    // This wait starts at frame 1. Frames 2 to 5 make four failed checks, frame 6 makes the fifth,
    // which succeeds, and the two steps after it must add none.
    steps(4);
    EXPECT_EQ(runner.checks, 4);
    runner.ready = true;
    steps(3);
    EXPECT_EQ(runner.resumedAt, 6);
    EXPECT_EQ(runner.checks, 5);
}

// Each child waits 0.1 s, or 6 frames. When the first ends, the parent goes on in the same tick
// and starts the second at frame 6, so nesting costs no extra frame and the whole ends at 12.
TEST_F(RoutineTest, NestedRoutineRunsAsPartOfItsParent) {
    auto h = runner.startRoutine(runner.parent());
    EXPECT_EQ(runner.log, (Log{"parent-begin@0", "child-begin@0"}));
    steps(20);
    EXPECT_EQ(runner.log, (Log{"parent-begin@0", "child-begin@0", "child-end@6", "parent-resumed@6",
                               "second-child-begin@6", "second-child-end@12", "parent-end@12"}));
    EXPECT_FALSE(running(h));
    EXPECT_EQ(runner.alive, 0);
}

TEST_F(RoutineTest, StoppingAParentDestroysTheChildItAwaits) {
    auto h = runner.startRoutine(runner.parent());
    EXPECT_EQ(runner.alive, 2);
    // Stopping the outer routine must destroy both frames right here, before any step, and the
    // child's end must never be logged.
    runner.stopRoutine(h);
    EXPECT_EQ(runner.alive, 0);
    steps(20);
    EXPECT_EQ(runner.log, (Log{"parent-begin@0", "child-begin@0"}));
}

// Each runner sits on its own object and owns one routine. Switching off the upper object must
// stop both at once, and switching it on again must not revive them.
TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesForGood) {
    auto& child = world.createObject("Seat", &object).addComponent<Runner>();
    auto h = runner.startRoutine(runner.guarded(0.2));
    auto hc = child.startRoutine(child.guarded(0.2));
    EXPECT_EQ(runner.alive + child.alive, 2);
    object.setActive(false); // the child object leaves the hierarchy with it
    EXPECT_EQ(runner.alive + child.alive, 0);
    EXPECT_FALSE(running(h));
    EXPECT_FALSE(running(hc));
    object.setActive(true);
    steps(30);
    EXPECT_TRUE(runner.log.empty());
    EXPECT_TRUE(child.log.empty());
}

// Only the object's active state matters to routines. The component's enabled flag does not, so
// the wait ends at frame 12 as usual.
TEST_F(RoutineTest, DisablingTheComponentDoesNotStopItsRoutines) {
    runner.startRoutine(runner.guarded(0.2));
    runner.setEnabled(false);
    steps(12);
    EXPECT_EQ(runner.log, (Log{"after-wait@12"}));
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutinesAndDestroysTheirLocals) {
    int alive = 0;
    // In spite of its name this one is not destroyed: it is the bystander whose routine must still
    // finish, at frame 3 for 0.05 s.
    auto& doomed = world.createObject("Doomed").addComponent<Runner>();
    struct Watch : engine::Component {
        // Points at the test's own counter, which can still be read after the component is gone.
        int* alive;
        engine::Routine run() {
            Probe probe(*alive);
            co_await engine::wait(10.0);
        }
    };
    auto& watch = world.createObject("Watch").addComponent<Watch>();
    watch.alive = &alive;
    auto h = watch.startRoutine(watch.run());
    doomed.startRoutine(doomed.guarded(0.05));
    EXPECT_EQ(alive, 1);
    // Destruction is deferred, so the step below is needed before the counter and the handle are
    // checked.
    world.destroy(watch.gameObject()); // at the end of this frame
    world.step();
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(running(h));
    steps(5);
    EXPECT_EQ(doomed.log, (Log{"after-wait@3"})); // others carry on
}

// The stop comes from inside the running body, whose frame cannot be destroyed under it. The
// segment runs on to its next wait, and only then does the probe go.
TEST_F(RoutineTest, RoutineStoppingItselfFinishesItsSegmentThenEnds) {
    auto h = runner.startRoutine(runner.stopsItself());
    steps(5);
    EXPECT_EQ(runner.log, (Log{"rest-of-segment@1"}));
    EXPECT_EQ(runner.alive, 0);
    EXPECT_FALSE(running(h));
}

// Same situation as stopsItself, but reached through the object: the frame is gone by the end of
// the tick, and reactivating the object does not bring the routine back.
TEST_F(RoutineTest, RoutineDeactivatingItsOwnObjectIsStopped) {
    runner.startRoutine(runner.deactivatesOwnObject());
    steps(1);
    EXPECT_EQ(runner.alive, 0);
    object.setActive(true);
    steps(5);
    EXPECT_TRUE(runner.log.empty());
}

// The nested start runs its first segment before startRoutine returns, hence "first" between the
// two outer marks. Its next-frame wait, begun during the tick of frame 1, must not resume in that
// tick.
TEST_F(RoutineTest, RoutineStartedFromInsideARoutineRunsItsFirstSegmentAtOnce) {
    runner.startRoutine(runner.startsAnother());
    steps(3);
    EXPECT_EQ(runner.log, (Log{"outer@1", "first@1", "outer-after-start@1", "second@2"}));
}

// Order follows the start, not the storage. The second tick therefore gives b, c, d even if d
// takes the place a left free.
TEST_F(RoutineTest, RoutinesResumeInTheOrderTheyWereStarted) {
    auto a = runner.startRoutine(runner.named("a"));
    runner.startRoutine(runner.named("b"));
    runner.startRoutine(runner.named("c"));
    steps(1);
    runner.stopRoutine(a);
    runner.startRoutine(runner.named("d")); // reuses a's slot, still resumes last
    steps(1);
    EXPECT_EQ(runner.log, (Log{"a", "b", "c", "b", "c", "d"}));
}

// An old handle and an empty one must both leave the new routine alone, even if it occupies the
// place the old one had.
TEST_F(RoutineTest, StaleHandleStopsNothing) {
    auto old = runner.startRoutine(runner.waitOnce(0.0));
    steps(1);
    EXPECT_FALSE(running(old));
    auto fresh = runner.startRoutine(runner.guarded(1.0)); // likely the same slot
    runner.stopRoutine(old);
    runner.stopRoutine(engine::RoutineHandle{});
    EXPECT_TRUE(running(fresh));
    EXPECT_EQ(runner.alive, 1);
}

// A handle alone gives no right to stop a routine: the call must come through the component that
// started it. Logging is off only around the refused stop.
TEST_F(RoutineTest, StopRoutineOnlyStopsTheCallersOwnRoutines) {
    auto& other = world.createObject("Other").addComponent<Runner>();
    auto h = other.startRoutine(other.guarded(1.0));
    engine::setLogEnabled(false);
    runner.stopRoutine(h);
    engine::setLogEnabled(true);
    EXPECT_TRUE(running(h));
    runner.stopAllRoutines();
    EXPECT_TRUE(running(h));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectDoesNotRunTheBodyAndSaysWhy) {
    std::vector<std::string> lines;
    engine::setLogSink([](engine::LogLevel, std::string_view m,
                          void* user) { static_cast<std::vector<std::string>*>(user)->emplace_back(m); },
                       &lines);
    object.setActive(false);
    auto h = runner.startRoutine(runner.guarded(1.0));
    // The sink holds a pointer to the local lines, so it is removed before that vector can go
    // away. This comes ahead of the ASSERT, which leaves the test early when it fails.
    engine::setLogSink(nullptr, nullptr);
    EXPECT_FALSE(h.valid());
    EXPECT_EQ(runner.alive, 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Chair"), std::string::npos) << lines[0];
}

// The predicate stops its routine and then returns true. The stop has to win: if the body went on,
// alive would be set to 100 and the probe would leave 99 instead of 0.
TEST_F(RoutineTest, UntilPredicateMayStopItsOwnRoutine) {
    struct SelfStopper : engine::Component {
        int alive = 0;
        engine::Routine run() {
            Probe probe(alive);
            co_await engine::until([this] {
                stopAllRoutines();
                return true;
            });
            alive = 100; // must not run
        }
    };
    auto& s = world.createObject("S").addComponent<SelfStopper>();
    s.startRoutine(s.run());
    steps(2);
    EXPECT_EQ(s.alive, 0);
}

} // namespace
