/*
 * Checks that a timeline beside an animator calls named hooks as clip time passes their events.
 * The fixture puts both on one machine with a recorder bound to three hooks, then steps the world
 * at 60 frames a second and compares counts or exact frames. The cases cover looping, speed,
 * switching off and on, a timeline tied to one animator state, warnings for faulty events,
 * allocation, and a handler whose owner is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation_event_timeline.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/support/alloc_counter.h"

namespace {

// The production machine's hooks, recording the frame each one fires in.
class MachineHooks : public engine::Component {
public:
    // One list for all hooks, in the order they fired, so it shows the order between hooks as well
    // as the frames.
    std::vector<std::pair<std::string, int64_t>> fired;
    void record(const char* hook) { fired.emplace_back(hook, world().time().frameCount); }
    void StopBelt() { record("StopBelt"); }
    void StartBelt() { record("StartBelt"); }
    void DropItem() { record("DropItem"); }

    int count(const std::string& hook) const {
        int n = 0;
        for (const auto& f : fired)
            n += f.first == hook ? 1 : 0;
        return n;
    }
    std::vector<int64_t> framesOf(const std::string& hook) const {
        std::vector<int64_t> out;
        for (const auto& f : fired)
            if (f.first == hook) out.push_back(f.second);
        return out;
    }
};

class TimelineTest : public ::testing::Test {
protected:
    TimelineTest() {
        timeline.length = 1.0f;
        // Listed out of time order, so the firing order the tests see has to come from the event
        // times and not from this list.
        timeline.events = {{0.31f, "StopBelt"}, {0.0f, "StartBelt"}, {0.71f, "DropItem"}};
        timeline.hook("StopBelt").add(&hooks, &MachineHooks::StopBelt);
        timeline.hook("StartBelt").add(&hooks, &MachineHooks::StartBelt);
        timeline.hook("DropItem").add(&hooks, &MachineHooks::DropItem);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            world.step();
    }

    // The world must be declared first: the references below are made from it in declaration
    // order, and it owns what they refer to.
    engine::World world;
    engine::GameObject& machine = world.createObject("Machine");
    engine::Animator& animator = machine.addComponent<engine::Animator>();
    engine::AnimationEventTimeline& timeline = machine.addComponent<engine::AnimationEventTimeline>();
    MachineHooks& hooks = machine.addComponent<MachineHooks>();
};

TEST_F(TimelineTest, HooksFireOncePerLoopAtTheirTimesInTimeOrder) {
    steps(150);
    // 150 frames are 2.5 seconds, so two loops of the one-second clip are complete.
    EXPECT_EQ(timeline.loops(), 2);
    steps(20); // into the third loop of 1 s, clear of its end
    EXPECT_EQ(hooks.framesOf("StartBelt"), (std::vector<int64_t>{1, 61, 121}));
    // Clip time moves [a, a + 1/60) each frame: 0.31 s lies in frame 19's step, 0.71 s in frame 43's.
    EXPECT_EQ(hooks.framesOf("StopBelt"), (std::vector<int64_t>{19, 79, 139}));
    EXPECT_EQ(hooks.framesOf("DropItem"), (std::vector<int64_t>{43, 103, 163}));
    ASSERT_GE(hooks.fired.size(), 3u);
    EXPECT_EQ(hooks.fired[0].first, "StartBelt");
    EXPECT_EQ(hooks.fired[1].first, "StopBelt");
    EXPECT_EQ(hooks.fired[2].first, "DropItem");
}

TEST_F(TimelineTest, FiringFollowsTheAnimatorsSpeed) {
    // Each run ends 0.8 to 0.85 into a loop, clear of every event and of the loop's end.
    struct Case {
        float speed;
        int frames;
        int perHook; // times each hook fires
    } cases[] = {{1.0f, 111, 2}, {2.0f, 114, 4}, {0.5f, 102, 1}, {0.0f, 120, 0}, {10.0f, 59, 10}};
    for (const Case& c : cases) {
        // Without the restart a case would begin where the last one stopped, and its counts would
        // be off.
        machine.setActive(false); // restarts the clip
        machine.setActive(true);
        hooks.fired.clear();
        animator.speed = c.speed;
        steps(c.frames);
        for (const char* hook : {"StartBelt", "StopBelt", "DropItem"})
            EXPECT_EQ(hooks.count(hook), c.perHook) << hook << " at speed " << c.speed;
    }
}

TEST_F(TimelineTest, NothingFiresWhileTheAnimatorOrTimelineIsOff) {
    animator.setEnabled(false);
    steps(120);
    EXPECT_TRUE(hooks.fired.empty());
    animator.setEnabled(true);
    timeline.setEnabled(false);
    steps(120);
    EXPECT_TRUE(hooks.fired.empty());
    timeline.setEnabled(true);
    // A single frame reaches only the event at time 0, which shows that the clip did not go on
    // from an earlier place.
    steps(1);
    EXPECT_EQ(hooks.count("StartBelt"), 1) << "enabling starts the clip over";
}

TEST_F(TimelineTest, HandlerThatSwitchesTheTimelineOffStopsTheRestOfTheFrame) {
    // At speed 60 one frame covers the whole clip.
    animator.speed = 60.0f;
    struct Stopper : engine::Component {
        engine::AnimationEventTimeline* timeline = nullptr;
        void stop() { timeline->setEnabled(false); }
    };
    auto& stopper = machine.addComponent<Stopper>();
    stopper.timeline = &timeline;
    // Added after the recording handler, which therefore still counts this StopBelt. DropItem, due
    // later in the same frame, must be dropped, and the two further frames must stay quiet.
    timeline.hook("StopBelt").add(&stopper, &Stopper::stop);
    steps(3);
    EXPECT_EQ(hooks.count("StartBelt"), 1);
    EXPECT_EQ(hooks.count("StopBelt"), 1);
    EXPECT_EQ(hooks.count("DropItem"), 0);
}

TEST_F(TimelineTest, StateTimelineRunsOnlyInItsStateAndRestartsOnEntry) {
    engine::AnimatorController controller;
    controller.parameters = {{"Working", engine::AnimatorParameterType::Bool}};
    controller.states = {{"Idle"}, {"Work", "", 1.0f, true, 1.0f}};
    controller.transitions = {
        {"Idle", "Work", {{"Working", engine::AnimatorConditionMode::True}}},
        {"Work", "Idle", {{"Working", engine::AnimatorConditionMode::False}}},
    };
    animator.controller.reset(&controller);
    timeline.state = "Work";
    timeline.length = 0.0f; // the state's clip length

    steps(120);
    EXPECT_TRUE(hooks.fired.empty()) << "idle: the work clip does not play";

    animator.setBool("Working", true);
    steps(1); // enters Work at clip time 0
    // Thirty frames bring the clip to about 0.5 seconds, past StopBelt at 0.31 and short of
    // DropItem at 0.71.
    steps(30);
    EXPECT_EQ(hooks.count("StartBelt"), 1);
    EXPECT_EQ(hooks.count("StopBelt"), 1);
    EXPECT_EQ(hooks.count("DropItem"), 0);

    animator.setBool("Working", false);
    // A whole second passes after leaving the state, enough for DropItem to fire if the clip were
    // still running.
    steps(60);
    EXPECT_EQ(hooks.count("DropItem"), 0);

    hooks.fired.clear();
    animator.setBool("Working", true);
    // One frame to enter and thirty to play, as before. Going on from the old place near 0.5 would
    // not reach StopBelt in that time.
    steps(31);
    EXPECT_EQ(hooks.count("StartBelt"), 1) << "a new entry starts the clip from 0";
    EXPECT_EQ(hooks.count("StopBelt"), 1);
}

TEST_F(TimelineTest, UnboundHookAndOutOfClipEventWarnOnce) {
    std::vector<std::string> lines;
    // The sink is a plain function with a context pointer, so the lambda captures nothing and gets
    // the list through that pointer.
    engine::setLogSink([](engine::LogLevel, std::string_view m,
                          void* out) { static_cast<std::vector<std::string>*>(out)->emplace_back(m); },
                       &lines);
    timeline.events.push_back({0.5f, "PlaySmoke"});
    timeline.events.push_back({1.5f, "Late"});
    steps(180);
    // Taken off before the first ASSERT, which may return early: the sink would otherwise keep
    // pointing at a local list that is gone.
    engine::setLogSink(nullptr, nullptr);
    // In three loops PlaySmoke comes due three times but is reported once. The late event has
    // index 4, after the fixture's three and PlaySmoke, and its warning comes first.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Machine: events[4].time 1.5"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("Machine: hook \"PlaySmoke\" has no handler"), std::string::npos) << lines[1];
    EXPECT_EQ(hooks.count("DropItem"), 3);
}

TEST_F(TimelineTest, SteadyLoopingDoesNotAllocate) {
    if (!testsupport::allocationCounterActive())
        GTEST_SKIP() << "allocation counter is off in sanitizer builds";
    // Room for the recorder's own entries, at most nine here, so that its growth isn't counted as
    // the timeline's.
    hooks.fired.reserve(64);
    steps(61); // first loop: hooks resolved, lists settled
    testsupport::AllocationScope scope;
    steps(120);
    EXPECT_EQ(scope.count(), 0u);
    // After 181 frames in all DropItem has fired in frames 43, 103 and 163, so the counted stretch
    // did fire hooks.
    EXPECT_EQ(hooks.count("DropItem"), 3);
}

TEST_F(TimelineTest, DestroyedHandlerOwnerIsNotCalled) {
    auto& other = world.createObject("Listener").addComponent<MachineHooks>();
    timeline.hook("DropItem").add(&other, &MachineHooks::DropItem);
    // From here on the second handler's object must not be touched. The machine's own handler on
    // the same hook still has to fire, once in these 60 frames.
    world.destroy(other.gameObject());
    steps(60);
    EXPECT_EQ(hooks.count("DropItem"), 1);
}

} // namespace
