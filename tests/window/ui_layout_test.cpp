#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui_draw/ui_layout.h"

namespace {

using engine::FillMethod;
using engine::UiAnchor;
using engine::UiBox;

constexpr float kPi = 3.14159265358979f;

void expectBox(const UiBox& box, glm::vec2 min, glm::vec2 max, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(box.min.x, min.x, 1e-3f);
    EXPECT_NEAR(box.min.y, min.y, 1e-3f);
    EXPECT_NEAR(box.max.x, max.x, 1e-3f);
    EXPECT_NEAR(box.max.y, max.y, 1e-3f);
}

TEST(UiLayout, UiRectPinsTheSameAnchorOfItsParentScaledByTheUiScale) {
    // A 1280 x 720 screen, a 100 x 40 element (at scale 1) moved 16 px inwards, drawn at scale 2.
    const UiBox screen{{0, 0}, {1280, 720}};
    struct Case {
        UiAnchor anchor;
        glm::vec2 offset;
        glm::vec2 min;
        const char* name;
    } cases[] = {
        {UiAnchor::TopLeft, {16, 16}, {32, 32}, "topLeft"},
        {UiAnchor::Top, {0, 16}, {540, 32}, "top"},
        {UiAnchor::TopRight, {-16, 16}, {1280 - 32 - 200, 32}, "topRight"},
        {UiAnchor::Left, {16, 0}, {32, 320}, "left"},
        {UiAnchor::Center, {0, 0}, {540, 320}, "center"},
        {UiAnchor::Right, {-16, 0}, {1280 - 32 - 200, 320}, "right"},
        {UiAnchor::BottomLeft, {16, -16}, {32, 720 - 32 - 80}, "bottomLeft"},
        {UiAnchor::Bottom, {0, -16}, {540, 720 - 32 - 80}, "bottom"},
        {UiAnchor::BottomRight, {-16, -16}, {1280 - 32 - 200, 720 - 32 - 80}, "bottomRight"},
    };
    for (const Case& c : cases) {
        engine::UiRect rect;
        rect.anchor = c.anchor;
        rect.offset = c.offset;
        rect.size = {100, 40};
        expectBox(engine::layoutUiRect(screen, rect, {0, 0}, 2.0f), c.min, c.min + glm::vec2(200, 80),
                  c.name);
    }
}

TEST(UiLayout, UiRectInsideAnOffsetParentAndAZeroSizeAxisFitsTheContent) {
    const UiBox panel{{100, 50}, {500, 250}};
    engine::UiRect rect;
    rect.anchor = UiAnchor::BottomRight;
    rect.offset = {-10, -5};
    rect.size = {0, 30}; // width from the content, height fixed
    // Content sizes come in already scaled; the fixed height grows with the scale.
    expectBox(engine::layoutUiRect(panel, rect, {120, 999}, 1.5f), {500 - 15 - 120, 250 - 7.5f - 45},
              {500 - 15, 250 - 7.5f}, "bottomRight in a panel");
}

TEST(UiLayout, StackedRowsRunDownTheParentAtItsFullWidth) {
    engine::UiStack stack(UiBox{{10, 20}, {210, 400}}, 4.0f);
    expectBox(stack.next({50, 30}), {10, 20}, {210, 50}, "first row");
    expectBox(stack.next({80, 10}), {10, 54}, {210, 64}, "second row, below the gap");
    // A row wider than the parent keeps its own width rather than being squeezed.
    expectBox(stack.next({300, 10}), {10, 68}, {310, 78}, "wide row");

    engine::StackMeasure measure{4.0f};
    measure.add({50, 30});
    measure.add({80, 10});
    EXPECT_EQ(measure.rows, 2);
    EXPECT_FLOAT_EQ(measure.size.x, 80.0f);
    EXPECT_FLOAT_EQ(measure.size.y, 44.0f); // the gap only between rows
}

TEST(UiLayout, TheUiGrowsWithTheWindowByItsTighterSide) {
    struct Case {
        glm::vec2 viewport;
        float factor;
    } cases[] = {
        {{1280, 720}, 1.0f},    {{1920, 1080}, 1.5f}, {{2560, 720}, 1.0f}, // wide: the height decides
        {{720, 1280}, 0.5625f},                                            // portrait: the width decides
        {{320, 180}, 0.5f},     {{7680, 4320}, 3.0f},                      // bounded both ways
        {{0, 0}, 1.0f},                                                    // a minimised window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.viewport.x << "x" << c.viewport.y);
        EXPECT_NEAR(engine::uiResolutionFactor(c.viewport), c.factor, 1e-5f);
    }
}

TEST(UiLayout, CameraScreenPointsFlipToImGuiSpace) {
    EXPECT_EQ(engine::screenToImGui({0, 0, 5}, {1280, 720}), glm::vec2(0, 720));
    EXPECT_EQ(engine::screenToImGui({100, 700, 5}, {1280, 720}), glm::vec2(100, 20));

    // Through a real camera looking down at the floor: what lies ahead of the
    // view's centre (world +z, "up" on screen) ends up above the centre in ImGui space.
    engine::World world;
    auto& camera = world.createObject("Camera").addComponent<engine::Camera>();
    camera.transform().setPosition({0, 20, -10});
    camera.transform().setEulerAngles({60, 0, 0});
    const glm::vec2 viewport{1280, 720};
    glm::vec3 centre = camera.transform().position() + camera.transform().forward() * 20.0f;
    glm::vec2 mid = engine::screenToImGui(camera.worldToScreen(centre, viewport), viewport);
    glm::vec2 ahead =
        engine::screenToImGui(camera.worldToScreen(centre + glm::vec3(0, 0, 3), viewport), viewport);
    glm::vec2 right =
        engine::screenToImGui(camera.worldToScreen(centre + glm::vec3(3, 0, 0), viewport), viewport);
    EXPECT_NEAR(mid.x, 640.0f, 1e-2f);
    EXPECT_NEAR(mid.y, 360.0f, 1e-2f);
    EXPECT_LT(ahead.y, mid.y);
    EXPECT_GT(right.x, mid.x);
    EXPECT_NEAR(right.y, mid.y, 1e-2f);
}

TEST(UiLayout, RadialFillRunsClockwiseFromTwelveOClock) {
    struct Case {
        float fill;
        float sweep;
    } cases[] = {{0.0f, 0.0f},  {0.25f, 0.5f * kPi}, {0.5f, kPi}, {1.0f, 2.0f * kPi},
                 {-0.3f, 0.0f}, {1.7f, 2.0f * kPi}}; // tweens overshoot, the ring never does
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        engine::FillArc arc = engine::fillArc(c.fill);
        EXPECT_NEAR(arc.start, -0.5f * kPi, 1e-5f);
        EXPECT_NEAR(arc.sweep(), c.sweep, 1e-5f);
    }
    // A quarter ends at three o'clock: with y down, angle 0 is to the right.
    engine::FillArc quarter = engine::fillArc(0.25f);
    EXPECT_NEAR(std::cos(quarter.end), 1.0f, 1e-5f);
    EXPECT_NEAR(std::sin(quarter.end), 0.0f, 1e-5f);
    // Just past the start the arc heads right (clockwise on screen), not left.
    engine::FillArc bit = engine::fillArc(0.05f);
    EXPECT_GT(std::cos(bit.end), 0.0f);
    EXPECT_LT(std::sin(bit.end), 0.0f);
}

TEST(UiLayout, BarFillsGrowFromTheLeftAndFromTheBottom) {
    const UiBox bar{{10, 10}, {110, 30}};
    expectBox(engine::fillBox(bar, FillMethod::Horizontal, 0.25f), {10, 10}, {35, 30}, "horizontal quarter");
    expectBox(engine::fillBox(bar, FillMethod::Vertical, 0.25f), {10, 25}, {110, 30}, "vertical quarter");
    expectBox(engine::fillBox(bar, FillMethod::Horizontal, 2.0f), {10, 10}, {110, 30}, "overshoot clamps");
    expectBox(engine::fillBox(bar, FillMethod::Horizontal, -1.0f), {10, 10}, {10, 30}, "negative is empty");
    expectBox(engine::fillBox(bar, FillMethod::Radial360, 0.3f), {10, 10}, {110, 30}, "radial cuts by angle");
}

} // namespace
