/*
 * Drives a joystick from a script and checks what game code reads from it frame by frame. The
 * script holds a value and a queue of timed segments, JoystickInput copies its state into the
 * bound sticks as a system of the world, and StickReader notes the stick's value in update and
 * late update. The tests then count frames or compare the noted values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/joystick.h"

namespace {

// Reads the stick on every update and late update, as movement code does.
struct StickReader : engine::Component {
    engine::Joystick* stick = nullptr;
    std::vector<glm::vec2> updates, lateUpdates;
    void update() override {
        if (stick) updates.push_back(stick->value());
    }
    void lateUpdate() override {
        if (stick) lateUpdates.push_back(stick->value());
    }
};

// Members are built in the order they are declared, and that order matters: input takes the
// address of script, and the objects and components come out of world.
class JoystickTest : public ::testing::Test {
protected:
    JoystickTest() {
        reader.stick = &stick;
        input.bind(stick);
        world.addSystem(input);
    }
    // The input is declared after the world and so destroyed before it; it has to be taken out
    // first, or the world would be left with a system that is gone.
    ~JoystickTest() override { world.removeSystem(input); }

    // Frames in a row from now on whose update saw `value`.
    int framesAt(glm::vec2 value, int limit = 10000) {
        int n = 0;
        while (n < limit) {
            world.step();
            // The frame that ends the run has already been stepped. A segment seen here as the
            // next value has therefore used up one of its frames before a following call starts to
            // count.
            if (reader.updates.back() != value) break;
            ++n;
        }
        return n;
    }

    engine::World world;
    engine::ScriptedJoystick script;
    engine::JoystickInput input{&script};
    engine::GameObject& ui = world.createObject("Joystick");
    engine::Joystick& stick = ui.addComponent<engine::Joystick>();
    StickReader& reader = world.createObject("Player").addComponent<StickReader>();
};

TEST_F(JoystickTest, SegmentLastsItsSecondsInFramesThenTheStickIsReleased) {
    // At 60 frames a second 1.5 s are 90 frames, and a segment of 1/60 s lasts exactly one.
    struct Case {
        float h, v;
        double seconds;
        int frames;
    } cases[] = {{0, 1, 1.5, 90}, {-1, 0, 0.5, 30}, {0.5f, -0.5f, 1.0 / 60.0, 1}, {1, 1, 10.0, 600}};
    for (const Case& c : cases) {
        script.push(c.h, c.v, c.seconds);
        EXPECT_EQ(framesAt({c.h, c.v}), c.frames) << c.seconds << " s";
        EXPECT_EQ(reader.updates.back(), glm::vec2(0.0f)) << "released after the segment";
        EXPECT_FALSE(script.busy());
    }
}

TEST_F(JoystickTest, SegmentsRunBackToBackAndTheHeldValueReturnsAfterThem) {
    // The held value waits while segments are queued and shows again once they are through.
    script.set(0.2f, 0.0f);
    script.push(0, 1, 0.5);
    script.push(1, 0, 0.25);
    script.push(0, 0, 0.0); // empty segments take no frame
    script.push(0, -1, 0.25);
    EXPECT_EQ(framesAt({0, 1}), 30);
    EXPECT_EQ(reader.updates.back(), glm::vec2(1, 0));
    // 0.25 s are 15 frames, and the call before has already used the first, which leaves 14.
    EXPECT_EQ(framesAt({1, 0}), 14);
    EXPECT_EQ(reader.updates.back(), glm::vec2(0, -1));
    EXPECT_EQ(framesAt({0, -1}), 14);
    EXPECT_EQ(reader.updates.back(), glm::vec2(0.2f, 0.0f));
}

TEST_F(JoystickTest, SegmentsOffTheFrameGridKeepTheirTotalTime) {
    // Ten 0.71 s segments are 7.1 s: 426 frames, not ten rounded-up 43s.
    for (int i = 0; i < 10; ++i)
        script.push(i % 2 ? 1.0f : -1.0f, 0.5f, 0.71);
    int frames = 0;
    for (int i = 0; i < 1000; ++i) {
        world.step();
        // No segment has a zero value, since y is always 0.5, so zero can only mean that the queue
        // has run out.
        if (reader.updates.back() == glm::vec2(0.0f)) break;
        ++frames;
    }
    EXPECT_EQ(frames, 426);
}

TEST_F(JoystickTest, ValueIsStableWithinAFrameAndSampledAtItsStart) {
    // Something moves the stick in the middle of frame 1 (a script step, a
    // window event): readers see it from frame 2 on, update and late update alike.
    struct Mover : engine::Component {
        engine::ScriptedJoystick* script = nullptr;
        void update() override {
            if (world().time().frameCount == 1) script->set(0, 1);
        }
    };
    auto& mover = world.createObject("Mover").addComponent<Mover>();
    mover.script = &script;
    script.set(1, 0);
    world.step();
    world.step();
    EXPECT_EQ(reader.updates, (std::vector<glm::vec2>{{1, 0}, {0, 1}}));
    // The late update of frame 1 runs after the stick was moved and must still read (1, 0).
    EXPECT_EQ(reader.lateUpdates, reader.updates);
}

TEST_F(JoystickTest, AxesAreClampedAndTheDeadZoneReadsAsZero) {
    stick.deadZone = 0.1f;
    // Each axis is clamped by itself, so (2, -3) gives (1, -1) and not a vector of length 1. A
    // value right on the edge of the dead zone counts, and values beyond it are not rescaled:
    // (-0.5, 0.25) stays as it is.
    struct Case {
        glm::vec2 in, out;
    } cases[] = {{{2, -3}, {1, -1}},
                 {{0.05f, 0.05f}, {0, 0}},
                 {{0.1f, 0.0f}, {0.1f, 0}},
                 {{-0.5f, 0.25f}, {-0.5f, 0.25f}}};
    for (const Case& c : cases) {
        script.set(c.in.x, c.in.y);
        world.step();
        EXPECT_EQ(stick.value(), c.out);
        EXPECT_EQ(stick.horizontal(), c.out.x);
        EXPECT_EQ(stick.vertical(), c.out.y);
    }
}

TEST_F(JoystickTest, DestroyedJoystickIsDroppedAndBindAllFindsInactiveOnes) {
    // The reader must let go first, or its next update would read a destroyed joystick.
    reader.stick = nullptr;
    world.destroy(ui);
    world.step();
    world.step(); // the input phase must not touch the destroyed joystick

    auto& hidden = world.createObject("Hidden");
    hidden.setActive(false);
    auto& second = world.createObject("Pad", &hidden).addComponent<engine::Joystick>();
    input.bindAll(world);
    script.set(0, -1);
    world.step();
    // The pad gets its value although its parent is inactive.
    EXPECT_EQ(second.value(), glm::vec2(0, -1));
    EXPECT_EQ(input.current(), glm::vec2(0, -1));
}

} // namespace
