/*
 * Runs small display components in a stepped world and checks what a player would see after a
 * given number of frames. A frame is 1/60 s, so 30 frames are half a second. Most fixtures build
 * their object hidden, set the component up and then show it, because these components begin their
 * work when shown. The rest covers frame rate rounding and display, show and hide callbacks, and
 * objects that turn a little each frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/presentation/AssignMultipleScaleOnStart.h"
#include "game/presentation/DotweenAnimationSystem.h"
#include "game/presentation/EnableEvents.h"
#include "game/presentation/FPSDisplay.h"
#include "game/presentation/ObjectDisabler.h"
#include "game/presentation/SpriteRotator.h"
#include "game/presentation/WorldSpaceCanvasLookAtCamera.h"
#include "tests/game/presentation/display_fixture.h"

namespace {

using presentationtest::DisplayFixture;

struct DisplayHelpers : DisplayFixture {};

struct LoopTest : DisplayFixture {
    DotweenAnimationSystem* loop = nullptr;
    engine::Transform* t = nullptr;

    // Only the scale tween on: grows from 1 to 2 in one second, restarting.
    void SetUp() override {
        // The base fixture makes the world, so it has to run before anything is created. The
        // object is shown last, once the tween's settings are in place.
        DisplayFixture::SetUp();
        auto& o = hidden("Pulse");
        loop = &o.addComponent<DotweenAnimationSystem>();
        loop->enableScaleAnimation = true;
        loop->Scale = glm::vec3(2.0f);
        loop->ScaleLoopType = engine::LoopType::Restart;
        t = &o.transform();
        o.setActive(true);
    }
    float scale() const { return t->localScale().x; }
};

TEST_F(LoopTest, ScaleWithRestartGrowsJumpsBackAndGrowsAgainEndlessly) {
    // Frame numbers count from the start and the loop runs only the difference. A pass takes 60
    // frames: frame 75 is a quarter into the second pass, so 1.25, and frame 645 is three quarters
    // into the eleventh, so 1.75.
    const struct {
        int frame;
        float scale;
    } checkpoints[] = {{30, 1.5f}, {54, 1.9f}, {75, 1.25f}, {150, 1.5f}, {600 + 45, 1.75f}};
    int at = 0;
    for (const auto& c : checkpoints) {
        frames(c.frame - at);
        at = c.frame;
        EXPECT_NEAR(scale(), c.scale, 1e-3f) << "frame " << c.frame;
    }
    EXPECT_EQ(t->localPosition(), glm::vec3(0.0f)); // the other kinds stay off
    EXPECT_EQ(t->localRotation(), glm::quat(1, 0, 0, 0));
}

// The 20 hidden frames must not move the scale. After showing, half of the way from 1.5 to 2 gives
// 1.75, while simply resuming the old pass would have reached its end by then.
TEST_F(LoopTest, HidingPausesAndShowingAgainStartsFromWhereItStood) {
    frames(30);
    t->gameObject().setActive(false);
    frames(20);
    EXPECT_NEAR(scale(), 1.5f, 1e-3f);
    t->gameObject().setActive(true); // a new pass from 1.5 to 2
    frames(30);
    EXPECT_NEAR(scale(), 1.75f, 1e-3f);
    // Stopping leaves the scale where it is. It neither jumps to the end nor returns to the start.
    loop->StopAnimation();
    frames(10);
    EXPECT_NEAR(scale(), 1.75f, 1e-3f);
}

struct PopInTest : DisplayFixture {
    AssignMultipleScaleOnStart* popIn = nullptr;
    std::vector<engine::Transform*> items;

    // Five items, the second hidden: 0.5 s to the first, 0.25 s between them,
    // each growing from 0 to 1 in 0.5 s.
    void SetUp() override {
        DisplayFixture::SetUp();
        auto& panel = hidden("Panel");
        popIn = &panel.addComponent<AssignMultipleScaleOnStart>();
        for (int i = 0; i < 5; ++i)
            items.push_back(&world.createObject("Item" + std::to_string(i), &panel).transform());
        // Hidden before the panel is shown, because that is when the items are picked and their
        // delays are set.
        items[1]->gameObject().setActive(false);
        popIn->ObjToScale = items;
        popIn->OnEnableBool = true;
        popIn->speed = 0.5f;
        popIn->initialDelay = 0.5f;
        popIn->DelayFactor = 0.25f;
        panel.setActive(true);
    }
    float scale(int i) const { return items[static_cast<size_t>(i)]->localScale().x; }
};

// Item 2 starts at 0.75 s, directly after item 0. If the hidden item took a slot, it would start
// at 1.0 s and still be at 0 at frame 60, where 0.5 is expected.
TEST_F(PopInTest, HiddenItemTakesNoDelaySlot) {
    for (int i : {0, 2, 3, 4})
        EXPECT_EQ(scale(i), 0.0f) << "item " << i << " starts at ScaleStart";
    EXPECT_EQ(scale(1), 1.0f) << "the hidden item is left alone";

    // Starts at 0.5, 0.75, 1.0 and 1.25 s.
    const struct {
        int frame;
        float scales[5];
    } checkpoints[] = {{30, {0, 1, 0, 0, 0}},    {45, {0.5f, 1, 0, 0, 0}}, {60, {1, 1, 0.5f, 0, 0}},
                       {75, {1, 1, 1, 0.5f, 0}}, {90, {1, 1, 1, 1, 0.5f}}, {105, {1, 1, 1, 1, 1}}};
    int at = 0;
    for (const auto& c : checkpoints) {
        frames(c.frame - at);
        at = c.frame;
        // All five items are checked each time, so the hidden one is also seen to stay at 1
        // throughout.
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(scale(i), c.scales[i], 1e-3f) << "item " << i << " at frame " << c.frame;
    }
}

// At frame 40 item 0 is partly grown and items 2 to 4 have not started, so the skip has to finish
// tweens in both states.
TEST_F(PopInTest, SkipEndsEveryVisibleItemAtOnce) {
    frames(40);
    popIn->SkipAnimation();
    world.step();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(scale(i), 1.0f) << "item " << i;
    // Runs beyond 1.25 s, when the last item would have started. A tween left alive would pull its
    // scale back towards 0 and fail the check.
    frames(60); // the staggered tweens were paused, nothing moves any more
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(scale(i), 1.0f) << "item " << i;
}

// Ordinary rounding would turn 58.5 into 59 and 0.5 into 1. Here a half goes to the even side,
// giving 58 and 0, while 59.49 and 59.51 go to the nearest number as usual.
TEST(FPSDisplayRounding, HalvesGoToTheEvenNeighbour) {
    const struct {
        double in, out;
    } cases[] = {{59.5, 60}, {58.5, 58}, {60.0, 60}, {59.49, 59}, {59.51, 60}, {0.5, 0}, {1.5, 2}, {0.0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(FPSDisplay::RoundHalfToEven(c.in), c.out) << c.in;
}

struct FpsTest : DisplayFixture {
    FPSDisplay* fps = nullptr;
    engine::Text* text = nullptr;
    void SetUp() override {
        DisplayFixture::SetUp();
        auto& o = hidden("Fps");
        text = &o.addComponent<engine::Text>();
        fps = &o.addComponent<FPSDisplay>();
        fps->display_Text = text;
        o.setActive(true);
    }
};

TEST_F(FpsTest, ShowsTheMeasuredRateRoundedWithFPS) {
    world.step();
    EXPECT_EQ(text->text, "60 FPS");
    // Measured from the unscaled length of a frame, ten times a second.
    world.time().timeScale = 0.5f;
    // Ten frames of 1/30 s cover several refreshes. With the time scale at 0.5, a rate taken from
    // scaled time would see 1/60 s per frame and show 60 instead of 30.
    for (int i = 0; i < 10; ++i)
        world.advance(1.0 / 30.0);
    EXPECT_EQ(text->text, "30 FPS");

    const struct {
        float count;
        const char* shown;
    } cases[] = {{59.5f, "60 FPS"}, {58.5f, "58 FPS"}, {61.2f, "61 FPS"}};
    // The rate is set by hand and update() is called outside a world step, so the text shows the
    // given value, again with halves going to even.
    for (const auto& c : cases) {
        fps->count = c.count;
        fps->update();
        EXPECT_EQ(text->text, c.shown) << c.count;
    }
}

struct DisablerTest : DisplayFixture {
    engine::GameObject* notice = nullptr;
    void SetUp() override {
        DisplayFixture::SetUp();
        notice = &hidden("Notice");
        // Set while the object is hidden, so the first showing already uses the 0.5 s wait.
        notice->addComponent<ObjectDisabler>().Time = 0.5f;
    }
};

TEST_F(DisablerTest, HidesItsObjectTimeSecondsAfterEachShowing) {
    notice->setActive(true);
    // The wait is 30 frames. Checking at 29 and 31 leaves a frame on either side for rounding of
    // the time.
    frames(29);
    EXPECT_TRUE(notice->activeSelf());
    frames(2);
    EXPECT_FALSE(notice->activeSelf());

    // Hidden early and shown again: the wait starts afresh.
    notice->setActive(true);
    // 18 frames shown, 6 hidden and 29 shown again make 53 since the first showing. A wait left
    // over from it would have fired at 30 and hidden the object too early.
    frames(18);
    notice->setActive(false);
    frames(6);
    notice->setActive(true);
    frames(29);
    EXPECT_TRUE(notice->activeSelf()) << "the first showing's wait was dropped";
    frames(2);
    EXPECT_FALSE(notice->activeSelf());
}

TEST_F(DisplayHelpers, EnableEventsCallTheirListsOnShowAndHide) {
    auto& o = hidden("Hooks");
    auto& hooks = o.addComponent<EnableEvents>();
    std::string calls;
    hooks.enable.add(&calls, [&calls] { calls += 'E'; });
    hooks.Disable.add(&calls, [&calls] { calls += 'D'; });
    o.setActive(true);
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(calls, "EDE");
    // The object is still shown when it is destroyed, which is why its hide list runs once more.
    world.destroyImmediate(o); // going away hides it once more
    EXPECT_EQ(calls, "EDED");
}

TEST_F(DisplayHelpers, ChairLabelCanvasFacesTheSessionTarget) {
    auto& target = world.createObject("ChairsPos_Canvas");
    target.transform().setPosition({3, 8, -6});
    gm->ChairsPos_Canvas = &target.transform();
    auto& canvas = world.createObject("Label");
    canvas.transform().setPosition({1, 2, 3});
    canvas.addComponent<WorldSpaceCanvasLookAtCamera>();
    world.step();
    // The product of two unit vectors is 1 only when they point the same way, so a canvas with its
    // back to the target would give -1 and fail.
    const glm::vec3 towards = glm::normalize(glm::vec3(3, 8, -6) - glm::vec3(1, 2, 3));
    EXPECT_NEAR(glm::dot(canvas.transform().forward(), towards), 1.0f, 1e-5f);
    // Straight ahead of the canvas at (1, 2, 3) along +z, so the expected direction is simply (0,
    // 0, 1).
    target.transform().setPosition({1, 2, 13}); // it keeps following
    world.step();
    EXPECT_NEAR(glm::dot(canvas.transform().forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-5f);
}

TEST_F(DisplayHelpers, SpriteRotatorTurnsPerFrameWithItsRotationPartsAdded) {
    auto& o = world.createObject("Spinner");
    o.addComponent<SpriteRotator>().y = 10.0f;
    world.step();
    EXPECT_NEAR(o.transform().eulerAngles().y, 10.0f, 1e-3f);
    world.step(); // 10 degrees plus the rotation's y part, sin(5 degrees)
    // The first step starts from no rotation, whose y part is 0, so it turns exactly 10 degrees.
    // The second adds 10 plus about 0.087, making about 20.087.
    EXPECT_NEAR(o.transform().eulerAngles().y, 20.0f + std::sin(glm::radians(5.0f)), 1e-3f);
}

} // namespace
