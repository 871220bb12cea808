/*
 * Drives animators through small state tables one world.step() at a time and checks the states,
 * clip times, parameters, IK calls and log lines that result. buildCharacter() fills the table
 * shared by the fixture and the controller tests, so a change there reaches most expectations
 * below. The usual path is to set parameters, step the world, then read the state, because
 * transitions are taken during a step. Frame counts rest on a step of 1/60 s: a 0.5 s clip is 30
 * frames. The controller tests instead spoil a good table and read the errors or warnings it
 * produces.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/support/alloc_counter.h"

namespace {

using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;

// Takes over the log sink for its own lifetime and keeps the lines. The sink holds a raw pointer
// to this object, so it must not be copied or moved, and two captures must not overlap: the
// destructor of either one clears the sink for both.
class LogCapture {
public:
    LogCapture() {
        // The lambda captures nothing and gets the object back through the void* argument.
        // emplace_back builds a std::string from the view, so the text stays valid after the
        // logging call has returned.
        engine::setLogSink([](engine::LogLevel, std::string_view m,
                              void* self) { static_cast<LogCapture*>(self)->lines.emplace_back(m); },
                           this);
    }
    ~LogCapture() { engine::setLogSink(nullptr, nullptr); }
    // Counts lines, not occurrences: a line that holds the text twice still adds one.
    int count(std::string_view part) const {
        int n = 0;
        for (const auto& l : lines)
            n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> lines;
};

// A character: idle, walk, run by blend, sit, and a one-shot punch from anywhere.
void buildCharacter(engine::AnimatorController& c) {
    // The third value is the default, written as a number whatever the type, so 0 stands for false
    // in a Bool. The duplicate-parameter case expects its extra entry at parameters[5], which ties
    // it to there being five here.
    c.parameters = {{"Move", AnimatorParameterType::Bool, 0},
                    {"Blend", AnimatorParameterType::Float, 0},
                    {"Sit", AnimatorParameterType::Bool, 0},
                    {"Punch", AnimatorParameterType::Trigger, 0},
                    {"Mood", AnimatorParameterType::Int, 0}};
    // The fields are name, clip, length in seconds, looping and state speed. State speed
    // multiplies the animator's speed, so Run gets through its 0.6 s in 18 frames instead of 36.
    // Punch is the one state that does not loop.
    c.states = {{"Idle", "", 1.0f, true, 1.0f},   {"Walk", "walk_cycle", 0.8f, true, 1.0f},
                {"Run", "", 0.6f, true, 2.0f},    {"Sit", "", 2.0f, true, 1.0f},
                {"Punch", "", 0.5f, false, 1.0f}, {"Cheer", "", 1.0f, true, 1.0f}};
    // Bool and trigger conditions have no number to compare with, so they leave the threshold at
    // 0.
    auto when = [](const char* p, AnimatorConditionMode m, float t = 0) {
        return engine::AnimatorConditionDef{p, m, t};
    };
    // The error tests address these rows by index, from 0 for the punch to 10 for Punch to Idle,
    // so inserting or reordering rows breaks them. The last row has no conditions and leaves by
    // exit time, measured in clip lengths: 1.0 of a 0.5 s clip is 30 frames, not 60.
    c.transitions = {
        {"any", "Punch", {when("Punch", AnimatorConditionMode::Trigger)}},
        {"Idle", "Walk", {when("Move", AnimatorConditionMode::True)}},
        {"Walk", "Idle", {when("Move", AnimatorConditionMode::False)}},
        {"Walk", "Run", {when("Blend", AnimatorConditionMode::Greater, 0.5f)}},
        {"Run", "Walk", {when("Blend", AnimatorConditionMode::Less, 0.5f)}},
        {"Run", "Idle", {when("Move", AnimatorConditionMode::False)}},
        {"Idle", "Sit", {when("Sit", AnimatorConditionMode::True)}},
        {"Sit", "Idle", {when("Sit", AnimatorConditionMode::False)}},
        {"Idle", "Cheer", {when("Mood", AnimatorConditionMode::Equals, 3)}},
        {"Cheer", "Idle", {when("Mood", AnimatorConditionMode::NotEquals, 3)}},
        {"Punch", "Idle", {}, 1.0f},
    };
}

// Gives each test a fresh world with one object, "Player", whose animator runs the character
// table. Nothing has been stepped when a test body begins.
class AnimatorTest : public ::testing::Test {
protected:
    // The members below are already built when this body runs, so the animator exists and can be
    // pointed at the filled table.
    AnimatorTest() {
        buildCharacter(controller);
        animator.controller.reset(&controller);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            world.step();
    }
    // Frames spent in `state` from now on, up to a limit.
    int framesIn(std::string_view state, int limit = 1000) {
        // The state is checked before stepping, so the result is 0 if the animator is elsewhere
        // already, and the frame that entered the state is not counted. The limit ends the loop
        // for a state that is not left, such as a looping one whose conditions stay unmet.
        int n = 0;
        while (animator.isInState(state) && n < limit) {
            world.step();
            ++n;
        }
        return n;
    }

    // The order of these members matters: the object comes from the world and the animator from
    // the object. The controller comes first so that it is destroyed last and outlives the world
    // whose animator points at it.
    engine::AnimatorController controller;
    engine::World world;
    engine::GameObject& object = world.createObject("Player");
    engine::Animator& animator = object.addComponent<engine::Animator>();
};

TEST_F(AnimatorTest, ParametersKeepTheirValuesAndDefaults) {
    EXPECT_FALSE(animator.getBool("Move"));
    EXPECT_EQ(animator.getFloat("Blend"), 0.0f);
    animator.setBool("Move", true);
    animator.setFloat("Blend", 0.25f);
    animator.setInteger("Mood", 2);
    EXPECT_TRUE(animator.getBool("Move"));
    EXPECT_EQ(animator.getFloat("Blend"), 0.25f);
    EXPECT_EQ(animator.getInteger("Mood"), 2);

    engine::AnimatorController withDefaults;
    // An Int default is rounded, not cut off: 2.6 reads back as 3 below.
    withDefaults.parameters = {{"On", AnimatorParameterType::Bool, 1},
                               {"Level", AnimatorParameterType::Int, 2.6f}};
    withDefaults.states = {{"Idle"}};
    auto& other = world.createObject("Other").addComponent<engine::Animator>();
    other.controller.reset(&withDefaults);
    EXPECT_TRUE(other.getBool("On"));
    EXPECT_EQ(other.getInteger("Level"), 3);
}

TEST_F(AnimatorTest, WrongTypeIsIgnoredAndUndeclaredNameIsCreatedEachWithOneWarning) {
    LogCapture log;
    animator.setBool("Move", true);
    // Three uses as a float follow, two writes and one read, and together they log a single
    // warning. The writes leave the bool untouched and the read gives 0.
    animator.setFloat("Move", 5.0f);
    animator.setFloat("Move", 6.0f);
    EXPECT_TRUE(animator.getBool("Move"));
    EXPECT_EQ(animator.getFloat("Move"), 0.0f);
    EXPECT_EQ(log.count("\"Move\" is a bool parameter, used as a float"), 1);

    // The first use creates the parameter and warns; the second finds it there and stays quiet.
    animator.setBool("IsServing", true);
    animator.setBool("IsServing", false);
    EXPECT_FALSE(animator.getBool("IsServing"));
    EXPECT_EQ(log.count("no parameter \"IsServing\""), 1);
    EXPECT_EQ(log.count("Player"), 2) << "warnings name the object";

    // Without a controller, parameters are simply made on first use.
    auto& plain = world.createObject("Plain").addComponent<engine::Animator>();
    plain.setBool("Walk", true);
    EXPECT_TRUE(plain.getBool("Walk"));
    // Still the two warnings from above, so the animator without a controller added none.
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(AnimatorTest, SteadyParameterTrafficDoesNotAllocate) {
    if (!testsupport::allocationCounterActive())
        GTEST_SKIP() << "allocation counter is off in sanitizer builds";
    // Warm-up before counting starts: first-time work, such as setting up the table and entering
    // Punch, may allocate and is kept out of the measured part.
    animator.setBool("Move", true);
    animator.setTrigger("Punch");
    steps(2);
    testsupport::AllocationScope scope;
    for (int i = 0; i < 100; ++i) {
        animator.setBool("Move", i % 2 == 0);
        animator.setFloat("Blend", i * 0.01f);
        // Set and reset before the step, so no new punch starts. The one from the warm-up runs out
        // during the loop, after which Move flips between frames and real state changes are
        // measured too.
        animator.setTrigger("Punch");
        animator.resetTrigger("Punch");
        (void)animator.getInteger("Mood");
        world.step();
    }
    EXPECT_EQ(scope.count(), 0u);
}

TEST_F(AnimatorTest, StateTableFollowsParameters) {
    // The rows form one continuous story: each starts from the state and parameters the row before
    // it left behind, so they can't be reordered or run alone. At Blend 0.5 neither Greater nor
    // Less holds, so Run stays; that row runs 5 frames to show it is stable.
    struct Step {
        const char* what;
        std::function<void(engine::Animator&)> set;
        int frames;
        const char* state;
    } script[] = {
        {"starts in the default (first) state", [](auto&) {}, 1, "Idle"},
        {"walking flag", [](auto& a) { a.setBool("Move", true); }, 1, "Walk"},
        {"blend above the threshold", [](auto& a) { a.setFloat("Blend", 0.7f); }, 1, "Run"},
        {"blend exactly at it is not above", [](auto& a) { a.setFloat("Blend", 0.5f); }, 5, "Run"},
        {"blend below", [](auto& a) { a.setFloat("Blend", 0.2f); }, 1, "Walk"},
        {"one transition per frame: Walk to Idle, not on to Sit",
         [](auto& a) {
             // Both flags change before a single step. Walk has no row to Sit, so the way leads
             // through Idle and takes two frames, checked by this row and the next.
             a.setBool("Move", false);
             a.setBool("Sit", true);
         },
         1, "Idle"},
        {"then the next", [](auto&) {}, 1, "Sit"},
        {"a trigger from any state", [](auto& a) { a.setTrigger("Punch"); }, 1, "Punch"},
        {"non-looping state leaves at its exit time; Sit still set", [](auto& a) { a.setBool("Sit", false); },
         30, "Idle"},
        {"int equals", [](auto& a) { a.setInteger("Mood", 3); }, 1, "Cheer"},
        {"int not equal", [](auto& a) { a.setInteger("Mood", 4); }, 1, "Idle"},
    };
    for (const Step& s : script) {
        s.set(animator);
        steps(s.frames);
        // The row's text is printed on failure, since the line number is the same for all rows.
        EXPECT_EQ(animator.currentState(), s.state) << s.what;
    }
}

TEST_F(AnimatorTest, TriggerIsConsumedByItsTransitionOrClearedByReset) {
    animator.setTrigger("Punch");
    EXPECT_TRUE(animator.isTriggerSet("Punch"));
    steps(1);
    EXPECT_EQ(animator.currentState(), "Punch");
    EXPECT_FALSE(animator.isTriggerSet("Punch"));

    // Set while already punching: an "any" transition does not restart the
    // state, so the trigger waits and fires once the punch is over.
    animator.setTrigger("Punch");
    // The waiting trigger does not cut the punch short: it still lasts its full 30 frames and Idle
    // is seen for one frame before the trigger fires.
    EXPECT_EQ(framesIn("Punch"), 30);
    EXPECT_EQ(animator.currentState(), "Idle");
    steps(1);
    EXPECT_EQ(animator.currentState(), "Punch");

    // 40 frames outlast the 30 of the second punch, so the animator is back in Idle and the reset
    // is tested without a punch in progress.
    steps(40);
    animator.setTrigger("Punch");
    animator.resetTrigger("Punch");
    steps(1);
    EXPECT_EQ(animator.currentState(), "Idle");
}

TEST_F(AnimatorTest, ClipTimeFollowsSpeedAndStateSpeed) {
    // Expected time is frames / 60 * animator speed * state speed. Run for 9 frames gives 0.15 s *
    // 1 * 2 = 0.3 s, half of its 0.6 s. Walk at speed 0.5 for 60 frames gives 0.5 s, and 0.5 / 0.8
    // = 0.625.
    struct Case {
        float speed;
        const char* state;
        int frames;
        float stateTime;  // seconds of clip
        float normalized; // in clip lengths
    } cases[] = {
        {1.0f, "Walk", 24, 0.4f, 0.5f}, {2.0f, "Walk", 24, 0.8f, 1.0f}, {0.5f, "Walk", 60, 0.5f, 0.625f},
        {1.0f, "Run", 9, 0.3f, 0.5f}, // Run plays at twice the animator's speed
        {0.0f, "Walk", 30, 0.0f, 0.0f},
    };
    // Move stays true so that neither Walk nor Run falls back to Idle while the time is measured.
    animator.setBool("Move", true);
    animator.setFloat("Blend", 0.5f); // neither walks nor runs on
    for (const Case& c : cases) {
        animator.speed = c.speed;
        // play() starts the state from time 0 even when it is the current one; without that, the
        // second Walk case would carry on from the first one's 0.4 s.
        ASSERT_TRUE(animator.play(c.state));
        steps(c.frames);
        EXPECT_NEAR(animator.stateTime(), c.stateTime, 1e-4f) << c.state << " at speed " << c.speed;
        EXPECT_NEAR(animator.normalizedTime(), c.normalized, 1e-4f) << c.state << " at speed " << c.speed;
    }
    // These depend on the last case being a Walk. Its speed of 0 stops the time but leaves the
    // clip length at 0.8 s.
    EXPECT_EQ(animator.currentClip(), "walk_cycle");
    EXPECT_EQ(animator.clipLength(), 0.8f);
}

TEST_F(AnimatorTest, ExitTimeScalesWithSpeedAndClipTimeHoldsAtTheEnd) {
    animator.setTrigger("Punch");
    steps(1);
    EXPECT_EQ(framesIn("Punch"), 30); // 0.5 s of clip
    // Idle has just been entered, and the entering frame does not advance its time.
    EXPECT_NEAR(animator.clipTime(), 0.0f, 1e-6f);

    animator.speed = 0.5f;
    animator.setTrigger("Punch");
    steps(1);
    // Half speed takes twice as many frames to play the same 0.5 s, so the exit time follows the
    // clip and not the world clock.
    EXPECT_EQ(framesIn("Punch"), 60);

    animator.speed = 1.0f;
    animator.setBool("Move", true);
    animator.setFloat("Blend", 0.5f); // neither walks nor runs on
    animator.play("Walk");
    // 60 frames are 1 s of a 0.8 s clip. The clip time wraps to 0.2, while the normalized time
    // keeps counting loops: 1 / 0.8 = 1.25.
    steps(60);
    EXPECT_NEAR(animator.clipTime(), 0.2f, 1e-4f); // looping clips wrap
    EXPECT_NEAR(animator.normalizedTime(), 1.25f, 1e-4f);
}

TEST_F(AnimatorTest, DisabledAnimatorFreezesAndRestartsFromTheDefaultState) {
    animator.setBool("Move", true);
    steps(10);
    ASSERT_EQ(animator.currentState(), "Walk");
    const float t = animator.stateTime();
    animator.setEnabled(false);
    // Would lead from Walk to Idle if the animator were running, so staying in Walk shows that
    // transitions stop as well as time.
    animator.setBool("Move", false);
    steps(10);
    EXPECT_EQ(animator.currentState(), "Walk");
    EXPECT_EQ(animator.stateTime(), t);

    animator.setBool("Move", true);
    animator.setEnabled(true);
    // The restart happens inside setEnabled(), before any step, which is why the time can be
    // compared with exactly 0.
    EXPECT_EQ(animator.currentState(), "Idle");
    EXPECT_EQ(animator.stateTime(), 0.0f);
    EXPECT_TRUE(animator.getBool("Move")) << "parameters survive";
    steps(1);
    EXPECT_EQ(animator.currentState(), "Walk");
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndRejectsUnknownOnes) {
    LogCapture log;
    // play() takes effect at once, with no step and regardless of the conditions on Sit.
    EXPECT_TRUE(animator.play("Sit"));
    EXPECT_EQ(animator.currentState(), "Sit");
    EXPECT_FALSE(animator.play("Fly"));
    // A failed play() leaves the current state alone.
    EXPECT_EQ(animator.currentState(), "Sit");
    EXPECT_EQ(log.count("play(\"Fly\"): no such state"), 1);
}

// Pulls the right hand to a target, as the carrying arms do.
class HandPose : public engine::Component, public engine::AnimatorIkReceiver {
public:
    glm::vec3 target{1, 2, 3};
    int calls = 0;
    void onAnimatorIK(engine::Animator& a) override {
        ++calls;
        a.setIKPositionWeight(engine::AvatarIKGoal::RightHand, 1.0f);
        a.setIKPosition(engine::AvatarIKGoal::RightHand, target);
    }
};

TEST_F(AnimatorTest, IkPassCallsEnabledReceiversOnTheObjectOncePerFrame) {
    // One receiver sits on the animator's own object and one on an object without an animator;
    // only the first should be called.
    auto& hands = object.addComponent<HandPose>();
    auto& elsewhere = world.createObject("Other").addComponent<HandPose>();
    steps(3);
    EXPECT_EQ(hands.calls, 3);
    EXPECT_EQ(elsewhere.calls, 0);
    // The goals are read after the steps, so what the receiver set stays on the animator once the
    // pass is over. The left hand was not set and reads 0.
    EXPECT_EQ(animator.getIKPositionWeight(engine::AvatarIKGoal::RightHand), 1.0f);
    EXPECT_EQ(animator.getIKPosition(engine::AvatarIKGoal::RightHand), glm::vec3(1, 2, 3));
    EXPECT_EQ(animator.getIKPositionWeight(engine::AvatarIKGoal::LeftHand), 0.0f);

    hands.setEnabled(false);
    steps(2);
    EXPECT_EQ(hands.calls, 3);
    // The roles are swapped here: the receiver is on again and the animator off, so either one
    // being disabled is enough to stop the calls.
    animator.setEnabled(false);
    hands.setEnabled(true);
    steps(2);
    EXPECT_EQ(hands.calls, 3) << "no IK pass while the animator is off";
}

TEST(AnimatorController, ErrorsNameTheAssetAndTheField) {
    // Each case breaks one thing in a fresh table and expects exactly one error. An exitTime of -1
    // counts as none, so transitions[10], which has no conditions, is left with nothing to hold it
    // back. Added entries are reported at the next free index: states[6] after six states.
    struct Case {
        const char* what;
        std::function<void(engine::AnimatorController&)> spoil;
        const char* expected;
    } cases[] = {
        {"unknown target", [](auto& c) { c.transitions[1].to = "Wlak"; },
         "transitions[1].to: no state named \"Wlak\""},
        {"unknown source", [](auto& c) { c.transitions[2].from = "Jog"; },
         "transitions[2].from: no state named \"Jog\""},
        {"unknown parameter", [](auto& c) { c.transitions[1].conditions[0].parameter = "Mov"; },
         "transitions[1].conditions[0].parameter: no parameter named \"Mov\""},
        {"mode of another type",
         [](auto& c) { c.transitions[3].conditions[0].mode = AnimatorConditionMode::True; },
         "transitions[3].conditions[0].mode: \"true\" does not apply to Blend, a float parameter"},
        {"trigger used as bool",
         [](auto& c) { c.transitions[0].conditions[0].mode = AnimatorConditionMode::True; },
         "\"true\" does not apply to Punch, a trigger parameter"},
        {"equals on a float",
         [](auto& c) { c.transitions[3].conditions[0].mode = AnimatorConditionMode::Equals; },
         "\"equals\" does not apply to Blend"},
        {"always-on transition", [](auto& c) { c.transitions[10].exitTime = -1.0f; },
         "transitions[10]: has neither conditions nor an exitTime"},
        {"zero length", [](auto& c) { c.states[1].length = 0.0f; }, "states[1].length: must be above 0"},
        {"duplicate state", [](auto& c) { c.states.push_back({"Walk"}); },
         "states[6].name: \"Walk\" is declared twice"},
        {"duplicate parameter",
         [](auto& c) {
             // The type differs from the first Move on purpose: the name alone makes it a
             // duplicate.
             c.parameters.push_back({"Move", AnimatorParameterType::Float});
         },
         "parameters[5].name: \"Move\" is declared twice"},
        {"unknown default", [](auto& c) { c.defaultState = "Sleep"; },
         "defaultState: no state named \"Sleep\""},
    };
    for (const Case& c : cases) {
        engine::AssetLibrary library;
        auto owned = std::make_unique<engine::AnimatorController>();
        buildCharacter(*owned);
        // The name given to the library is what the errors start with. The reference stays usable
        // after the move because the library now owns the object, and a new library per case lets
        // the name be reused.
        auto& controller =
            static_cast<engine::AnimatorController&>(library.add("animators/Player", std::move(owned)));
        ASSERT_TRUE(controller.compiled().errors.empty()) << c.what;
        c.spoil(controller);
        // compiled() has already run on the good table, so it is invalidated to have the spoiled
        // fields checked.
        controller.invalidate();
        const auto& errors = controller.compiled().errors;
        ASSERT_EQ(errors.size(), 1u) << c.what;
        // rfind() from position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(errors[0].rfind("animators/Player: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.expected), std::string::npos)
            << "got: " << errors[0] << "\nwanted: " << c.expected;
    }
}

TEST(AnimatorController, BadTransitionIsLeftOutAndReportedOnceForAllItsAnimators) {
    LogCapture log;
    // Declared before the world, so it is still there when the animators that point at it are
    // destroyed.
    engine::AnimatorController controller;
    buildCharacter(controller);
    controller.transitions[1].to = "Wlak"; // Idle -> Walk broken
    engine::World world;
    for (int i = 0; i < 3; ++i) {
        auto& a = world.createObject("Customer" + std::to_string(i)).addComponent<engine::Animator>();
        a.controller.reset(&controller);
        // Asks all three for the broken Idle to Walk row, so each has reason to run into it, yet
        // one line is logged.
        a.setBool("Move", true);
    }
    world.step();
    EXPECT_EQ(log.count("no state named \"Wlak\""), 1);
    auto* a = world.find("Customer0")->getComponent<engine::Animator>();
    EXPECT_EQ(a->currentState(), "Idle");
    // Idle to Cheer comes later in the table than the dropped row, so reaching it shows that the
    // rows after it survive.
    a->setInteger("Mood", 3);
    world.step();
    EXPECT_EQ(a->currentState(), "Cheer") << "the rest of the table works";
}

} // namespace
