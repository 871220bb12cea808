#pragma once
// The pure geometry of drawing UI: rects pinned by anchors, children stacked
// inside a parent, the flip from the camera's screen space to ImGui's, and the
// part of an image a fill amount shows. No ImGui here, so tests need no context.
//
// ImGui space: pixels, origin at the top-left, x right, y down.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"

namespace engine {

struct UiBox {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    UiBox inset(float by) const { return {min + glm::vec2(by), max - glm::vec2(by)}; }
    static UiBox around(glm::vec2 center, glm::vec2 size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }
};

// Where an anchor sits in a box, as a fraction: (0, 0) top-left, (1, 1) bottom-right.
glm::vec2 anchorFraction(UiAnchor anchor);

// The box of `size` whose anchor point lies on the same anchor point of
// `parent`, moved by `offset`. Offset and size are in pixels already scaled.
UiBox anchoredBox(const UiBox& parent, UiAnchor anchor, glm::vec2 offset, glm::vec2 size);

// A UiRect resolved in `parent`: offset and size grow with `scale`; an axis
// with size 0 takes `contentSize` (pixels, already scaled) instead.
UiBox layoutUiRect(const UiBox& parent, const UiRect& rect, glm::vec2 contentSize, float scale);

// Children without a UiRect, one under the other inside the parent's inner
// box: each row is as wide as the inner box and as tall as its content.
class UiStack {
public:
    UiStack(const UiBox& inner, float gap) : inner_(inner), y_(inner.min.y), gap_(gap) {}
    UiBox next(glm::vec2 contentSize);

private:
    UiBox inner_;
    float y_;
    float gap_;
};

// The size of rows stacked by UiStack: the widest row, the rows' heights and
// the gaps between them.
struct StackMeasure {
    float gap = 0.0f;
    glm::vec2 size{0.0f};
    int rows = 0;
    void add(glm::vec2 rowSize);
};

// How much larger than at 1280 x 720 the UI is drawn in a viewport of this
// size, before the player's own UI scale: the smaller of the two ratios, so
// nothing leaves a narrow or a short window.
glm::vec2 constexpr kUiBaseline{1280.0f, 720.0f};
float uiResolutionFactor(glm::vec2 viewport);

// A point of Camera::worldToScreen (origin bottom-left, y up) in ImGui space.
glm::vec2 screenToImGui(glm::vec3 screen, glm::vec2 viewport);

// The arc a radial fill shows, in radians in ImGui space (y down, so angles
// grow clockwise on screen): from twelve o'clock, clockwise.
struct FillArc {
    float start = 0.0f;
    float end = 0.0f;
    float sweep() const { return end - start; }
};
FillArc fillArc(float fillAmount);

// The part of `box` a horizontal (from the left) or vertical (from the bottom)
// fill shows; a radial fill returns the whole box (its arc is drawn by angle).
UiBox fillBox(const UiBox& box, FillMethod method, float fillAmount);

} // namespace engine
