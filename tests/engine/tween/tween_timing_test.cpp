// When tweens start, pass and end: frames, delays, loops, time scale, completion.
#include <cmath>

#include "tests/engine/tween/tween_fixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using tweentest::expectVec;

class TweenTiming : public tweentest::TweenFixture {};

// A frame is 1/60 s, so one second is 60 frames. Rounding in the summed frame times must neither
// end the tween at frame 59 nor push it to 61.
TEST_F(TweenTiming, OneSecondTweenEndsOnFrameSixty) {
    engine::Transform& t = object("Box");
    int completed = 0;
    tweens.move(t, {6, 0, 0}, 1.0f).onComplete([&] { ++completed; });
    frames(59);
    EXPECT_TRUE(tweens.isTweening(t));
    EXPECT_LT(t.position().x, 6.0f);
    EXPECT_EQ(completed, 0);
    frames(1);
    EXPECT_FALSE(tweens.isTweening(t));
    EXPECT_EQ(t.position(), glm::vec3(6, 0, 0)); // exactly
    EXPECT_EQ(completed, 1);
    // A further second after the end shows that a finished tween is dropped and its callback does
    // not fire again.
    frames(60);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTiming, DelayedTweenStartsFromWhereTheTargetIsWhenTheDelayEnds) {
    engine::Transform& t = object("Note");
    int completed = 0;
    tweens.move(t, {10, 0, 0}, 1.0f).ease(Ease::Linear).delay(0.5f).onComplete([&] { ++completed; });
    // The delay of 0.5 s is 30 frames: 10 + 19 stop at frame 29, still inside it. The next 31
    // reach frame 60, 30 frames into the move, so x is 5 + 5 * 0.5 = 7.5.
    frames(10);
    t.setPosition({5, 0, 0}); // moved by someone else during the delay
    frames(19);
    expectVec(t.position(), {5, 0, 0}); // the delay leaves it alone
    frames(31);
    expectVec(t.position(), {7.5f, 0, 0}); // half way from where it was at the start
    frames(29);
    EXPECT_EQ(completed, 0);
    frames(1); // frame 90
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(t.position(), glm::vec3(10, 0, 0));
}

TEST_F(TweenTiming, ValuesSetBeforeTheFirstFrameAreTheStart) {
    engine::Transform& t = object("Pop");
    tweens.scale(t, 1.0f, 1.0f).ease(Ease::Linear);
    // The start is read when the tween first plays, not when it is made; otherwise this 0 would be
    // missed and half way would not be 0.5.
    t.setLocalScale(glm::vec3(0)); // same frame, after the tween was made
    frames(30);
    expectVec(t.localScale(), glm::vec3(0.5f));
}

// One row of the loop table. `loops` counts all passes, the first included, so three loops of one
// second end at frame 180.
struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    Ease ease;
    int frame;
    float x; // at that frame
};

TEST_F(TweenTiming, LoopsPlayAsTheirTypeSays) {
    // One pass: x from 0 to 1 in 1 s.
    const LoopCase cases[] = {
        {"restart: second pass half way", LoopType::Restart, 3, Ease::Linear, 90, 0.5f},
        {"restart: ends at the end", LoopType::Restart, 3, Ease::Linear, 180, 1.0f},
        {"yoyo: at the end after one pass", LoopType::Yoyo, 2, Ease::Linear, 60, 1.0f},
        {"yoyo: half way back", LoopType::Yoyo, 2, Ease::Linear, 90, 0.5f},
        {"yoyo: back plays the curve backwards", LoopType::Yoyo, 2, Ease::InQuad, 90, 0.25f},
        {"yoyo: two passes return to the start", LoopType::Yoyo, 2, Ease::Linear, 120, 0.0f},
        {"yoyo: three passes end at the end", LoopType::Yoyo, 3, Ease::Linear, 180, 1.0f},
        {"incremental: moves on", LoopType::Incremental, 3, Ease::Linear, 90, 1.5f},
        {"incremental: ends three passes on", LoopType::Incremental, 3, Ease::Linear, 180, 3.0f},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Transform& t = object("Looper");
        int completed = 0;
        tweens.localMove(t, {1, 0, 0}, 1.0f).ease(c.ease).loops(c.loops, c.type).onComplete([&] {
            ++completed;
        });
        frames(c.frame);
        // The InQuad row tells two ways of going back apart. At frame 90 the second pass is half
        // done: running the curve backwards gives 0.5 squared = 0.25, while easing first and then
        // flipping would give 0.75.
        EXPECT_NEAR(t.localPosition().x, c.x, 1e-4f);
        // A pass is 60 frames, so just the rows that stop at 60 * loops have finished; the others
        // must still be tweening with no completion.
        const bool last = c.frame == 60 * c.loops;
        EXPECT_EQ(completed, last ? 1 : 0);
        EXPECT_EQ(tweens.isTweening(t), !last);
        // Rows that stop midway leave a live tween on this object, so it is ended before the
        // object is destroyed.
        tweens.kill(t);
        world.destroyImmediate(t.gameObject());
    }
}

TEST_F(TweenTiming, EndlessTweensNeverComplete) {
    engine::Transform& t = object("Float");
    int completed = 0;
    tweens.localMove(t, {0, 1, 0}, 0.5f).loops(engine::kEndless, LoopType::Yoyo).onComplete([&] {
        ++completed;
    });
    frames(600);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(tweens.isTweening(t));
    EXPECT_NEAR(t.localPosition().y, 0.0f, 1e-4f); // 600 frames = 20 passes, back at the start
}

// Where a linear endless yoyo of x from 0 to 1 stands after `seconds`.
float yoyoAt(double seconds, double pass) {
    const double passes = seconds / pass;
    const double whole = std::floor(passes);
    const double f = passes - whole;
    // Odd passes run backwards. With a pass of 0.7 s, 0.875 s is 1.25 passes: whole is 1 and f is
    // 0.25, so x is 0.75.
    return static_cast<float>(static_cast<long long>(whole) % 2 ? 1.0 - f : f);
}

TEST_F(TweenTiming, EndlessPassesStayInStepOverLongPlayAndFramesLongerThanAPass) {
    // The rows differ in how frames and passes meet. At scale 1 a pass spans 42 frames, at 100 a
    // frame covers about 2.4 passes, and at 37.3 about 0.89 of one, so the turn falls at changing
    // places within a frame.
    struct Case {
        const char* name;
        float timeScale; // a frame of game time, in 1/60 s
        int frames;
    } const cases[] = {
        {"ten minutes of frames", 1.0f, 36000},
        {"each frame several passes", 100.0f, 500},
        {"passes ending inside frames", 37.3f, 777},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Transform& t = object("Bob");
        const float pass = 0.7f;
        tweens.localMove(t, {1, 0, 0}, pass).ease(Ease::Linear).loops(engine::kEndless, LoopType::Yoyo);
        world.time().timeScale = c.timeScale;
        double played = 0.0;
        for (int i = 0; i < c.frames; ++i) {
            frames(1);
            // The reference sums the frame times the world really used, in double, so that its own
            // rounding stays far below the tolerance after 36000 frames.
            played += static_cast<double>(world.time().deltaTime);
            // At scale 1 the 97-frame stride shares no factor with the 42 frames of a pass, so the
            // samples move through the pass instead of hitting the same point.
            if (i % 97 == 0 || i == c.frames - 1)
                ASSERT_NEAR(t.localPosition().x, yoyoAt(played, pass), 1e-3f) << "frame " << i;
        }
        world.time().timeScale = 1.0f;
        tweens.kill(t);
        world.destroyImmediate(t.gameObject());
    }
}

TEST_F(TweenTiming, CompletionSeesTheEndValueAndRunsOnce) {
    engine::Transform& t = object("Lid");
    glm::vec3 seen{-1};
    int completed = 0;
    // Completion belongs to the whole tween, not to each pass: two passes of 30 frames give one
    // call. `seen` starts at -1, so a callback that did not run cannot match.
    tweens.localMove(t, {0, 0, 2}, 0.5f).loops(2, LoopType::Restart).onComplete([&] {
        seen = t.localPosition();
        ++completed;
    });
    frames(120);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(seen, glm::vec3(0, 0, 2));
}

TEST_F(TweenTiming, ZeroDurationLandsOnTheEndInTheFirstFrame) {
    engine::Transform& t = object("Skip");
    t.setLocalScale(glm::vec3(0));
    int completed = 0;
    // Endless passes of no length could not be played out, so zero duration overrides the loop
    // count and the tween completes once.
    tweens.scale(t, 1.0f, 0.0f).loops(engine::kEndless).onComplete([&] { ++completed; });
    frames(1);
    EXPECT_EQ(t.localScale(), glm::vec3(1));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tweens.isTweening(t));
}

TEST_F(TweenTiming, RealtimeTweensIgnoreTheTimeScale) {
    engine::Transform& scaled = object("Scaled");
    engine::Transform& real = object("Real");
    tweens.localMove(scaled, {1, 0, 0}, 1.0f).ease(Ease::Linear);
    tweens.localMove(real, {1, 0, 0}, 1.0f).ease(Ease::Linear).realtime();
    // At half scale, 60 frames are 0.5 s of game time but a full second of real time. After the
    // frozen stretch the scaled tween needs just 30 normal frames more, so it lost no progress.
    world.time().timeScale = 0.5f;
    frames(60);
    EXPECT_NEAR(scaled.localPosition().x, 0.5f, 1e-4f);
    EXPECT_EQ(real.localPosition().x, 1.0f);
    world.time().timeScale = 0.0f;
    frames(60);
    EXPECT_NEAR(scaled.localPosition().x, 0.5f, 1e-4f); // frozen with the game
    world.time().timeScale = 1.0f;
    frames(30);
    EXPECT_EQ(scaled.localPosition().x, 1.0f);
}

TEST_F(TweenTiming, RealtimeDelayIsRealTimeToo) {
    engine::Transform& t = object("Coin");
    world.time().timeScale = 0.0f;
    // With the game frozen, a delay counted in game time would not run out. Delay and move take 30
    // real frames each.
    tweens.localMove(t, {1, 0, 0}, 0.5f).delay(0.5f).realtime();
    frames(60);
    EXPECT_EQ(t.localPosition().x, 1.0f);
}

TEST_F(TweenTiming, NewerTweenOfTheSameValueWins) {
    engine::Transform& t = object("Contested");
    tweens.localMove(t, {5, 0, 0}, 1.0f);
    // Both tweens write the same position over the same frames, so the result depends on the later
    // one having the last word.
    tweens.localMove(t, {-5, 0, 0}, 1.0f);
    frames(60);
    EXPECT_EQ(t.localPosition(), glm::vec3(-5, 0, 0));
}

TEST_F(TweenTiming, TweenMadeByACompletionStartsNextFrameFromTheEnd) {
    // The "open, then close" chains of the free-cash briefcase.
    engine::Transform& t = object("Case");
    t.setLocalScale(glm::vec3(0));
    int closed = 0;
    tweens.scale(t, 1.0f, 0.5f).ease(Ease::Linear).onComplete([&] {
        tweens.scale(t, 0.0f, 0.5f).ease(Ease::Linear).onComplete([&] { ++closed; });
    });
    // Frame 30 ends the opening and makes the closing tween within the same update. The scale is
    // still exactly 1, so the new tween has not advanced yet; it then needs its own full 30
    // frames.
    frames(30);
    EXPECT_EQ(t.localScale(), glm::vec3(1));
    EXPECT_TRUE(tweens.isTweening(t));
    frames(15);
    expectVec(t.localScale(), glm::vec3(0.5f));
    frames(15);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(t.localScale(), glm::vec3(0));
}

} // namespace
