// The window's stick: how keys, drags and a gamepad's axes become a stick
// value, and how pointer and key events drive the drag and the pause request.
// Synthetic SDL events; no display needed.
#include "engine/window/window_input.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <glm/geometric.hpp>

namespace {

using engine::dragStick;
using engine::keyStick;
using engine::padStick;
using engine::WindowInput;

// Compares each axis on its own with a tolerance of 1e-4, since normalising and dividing leave
// rounding errors. The label is printed on failure, which tells apart several checks made in one
// test.
void expectNear(glm::vec2 got, glm::vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

TEST(WindowStick, KeysGiveUnitLengthAlsoOnDiagonals) {
    // Up plus right is (1, 1) with length 1.414, so each axis must shrink to about 0.707 or
    // diagonal movement would be faster than straight.
    const float d = 1.0f / std::sqrt(2.0f);
    struct Case {
        bool up, down, left, right;
        glm::vec2 want;
    } cases[] = {
        {true, false, false, false, {0, 1}},  {false, true, false, false, {0, -1}},
        {false, false, true, false, {-1, 0}}, {true, false, false, true, {d, d}},
        {false, true, true, false, {-d, -d}}, {true, true, false, false, {0, 0}}, // opposite keys cancel
    };
    for (const Case& c : cases)
        expectNear(keyStick(c.up, c.down, c.left, c.right), c.want, "keys");
}

TEST(WindowStick, DragPointsUpOnScreenAsForwardAndStopsAtTheRadius) {
    // Screen y grows downwards, so the sign flips: 60 - 100 = -40, and 40 of the 80 radius gives
    // +0.5.
    expectNear(dragStick({100, 100}, {100, 60}, 80), {0, 0.5f}, "up the screen is +y");
    expectNear(dragStick({100, 100}, {140, 100}, 80), {0.5f, 0}, "right");
    expectNear(dragStick({100, 100}, {100, 400}, 80), {0, -1}, "beyond the radius reads full");
    // A zero-length drag has no direction, so it must give zero and not the NaN of a division by
    // its length.
    expectNear(dragStick({100, 100}, {100, 100}, 80), {0, 0}, "at the origin");
}

TEST(WindowStick, GamepadDeadZoneIsRadialAndTheRestRescaled) {
    expectNear(padStick(0, 0, 0.2f), {0, 0}, "centre");
    // 6000 / 32767 is about 0.18, just under the 0.2 dead zone.
    expectNear(padStick(6000, 0, 0.2f), {0, 0}, "inside the dead zone");
    expectNear(padStick(32767, 0, 0.2f), {1, 0}, "full right");
    expectNear(padStick(0, -32768, 0.2f), {0, 1}, "stick pushed up (SDL's -y) is forward");
    // Travel is rescaled from the dead zone's edge: (0.6 - 0.2) / (1 - 0.2) = 0.5, so the stick
    // starts from zero there without a jump. The cast drops a fraction of a step, hence the looser
    // tolerance below.
    const glm::vec2 half = padStick(static_cast<int>(32767 * 0.6f), 0, 0.2f);
    EXPECT_NEAR(half.x, 0.5f, 1e-3f) << "0.6 of travel past a 0.2 dead zone is half way";
    // Both axes at full have a raw length of about 1.41, which must be capped at 1.
    const glm::vec2 diagonal = padStick(32767, 32767, 0.2f);
    EXPECT_NEAR(glm::length(diagonal), 1.0f, 1e-4f) << "corners read no more than full";
}

// SDL_Event is a union, so it is zeroed before the button fields are filled in. A `which` of 0
// stands for an ordinary mouse; SDL_TOUCH_MOUSEID marks events SDL makes from touches.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// The zeroed event leaves `repeat` at 0, so this reads as a fresh press until a test sets it.
SDL_Event key(SDL_Scancode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    return e;
}

// Each test gets a new WindowInput, so no drag or pause request carries over from one to the next.
struct WindowInputEvents : ::testing::Test {
    WindowInput input;
    engine::Time time;
    void send(const SDL_Event& e, bool uiWantsMouse = false) { input.handleEvent(e, uiWantsMouse, false); }
};

TEST_F(WindowInputEvents, ADragStartsWhereThePressWasAndTheKnobFollows) {
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 500, 300));
    ASSERT_TRUE(input.drag().active);
    EXPECT_EQ(input.drag().origin, glm::vec2(500, 300));
    send(mouseMotion(500, 260));
    expectNear(input.sample(time), {0, 0.5f}, "half the radius up");
    // The pointer is 400 to the right of the origin, but the knob stops at 500 + 80 = 580.
    send(mouseMotion(900, 300));
    EXPECT_EQ(input.drag().knob, glm::vec2(580, 300)) << "the knob stays on the ring";
    expectNear(input.sample(time), {1, 0}, "full right");
    send(mouseButton(SDL_MOUSEBUTTONUP, 900, 300));
    EXPECT_FALSE(input.drag().active);
    expectNear(input.sample(time), {0, 0}, "let go");
}

TEST_F(WindowInputEvents, APressOverTheUiStartsNoDrag) {
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 500, 300), /*uiWantsMouse=*/true);
    // This motion would push the stick fully up had the press begun a drag, so the zero below
    // shows that motion alone starts nothing.
    send(mouseMotion(500, 200));
    EXPECT_FALSE(input.drag().active);
    expectNear(input.sample(time), {0, 0}, "nothing held");
}

TEST_F(WindowInputEvents, TheMouseCopiesOfTouchesAreLeftToTheFingerEvents) {
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 500, 300, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(input.drag().active);
}

TEST_F(WindowInputEvents, TheDragRadiusGrowsWithTheUiScale) {
    input.setUiScale(2.0f);
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 500, 300));
    EXPECT_FLOAT_EQ(input.drag().radius, WindowInput::kDragRadius * 2.0f);
    send(mouseMotion(580, 300));
    expectNear(input.sample(time), {0.5f, 0}, "80 points is half of a 160 radius");
}

TEST_F(WindowInputEvents, EscapeAsksForThePauseOncePerPress) {
    EXPECT_FALSE(input.takePauseRequest());
    send(key(SDL_SCANCODE_ESCAPE));
    // Taking the request also clears it, so one press cannot pause twice.
    EXPECT_TRUE(input.takePauseRequest());
    EXPECT_FALSE(input.takePauseRequest()) << "taken";
    SDL_Event held = key(SDL_SCANCODE_ESCAPE);
    held.key.repeat = 1;
    send(held);
    EXPECT_FALSE(input.takePauseRequest()) << "a held key's repeats ask nothing";
}

TEST_F(WindowInputEvents, LosingFocusLetsGoOfTheDrag) {
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 500, 300));
    // Holds the stick at full before focus goes. The button's release may never reach an unfocused
    // window, so without the reset the stick would stay pushed.
    send(mouseMotion(500, 200));
    SDL_Event focus{};
    // SDL window events share one type; the focus loss is told by the inner `window.event` field.
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    send(focus);
    EXPECT_FALSE(input.drag().active);
    expectNear(input.sample(time), {0, 0}, "nothing held after the focus went");
}

TEST(WindowInputDevices, NoGamepadMeansNoController) {
    WindowInput input;
    // Callers must be ready for a null controller.
    EXPECT_EQ(input.activeController(), nullptr);
}

} // namespace
