/*
 * Turns anchors, sizes and fill amounts into pixel boxes and angles; only UiStack and StackMeasure
 * keep state, adding up rows call by call. A pinned element passes through layoutUiRect, which
 * settles its size, then anchoredBox, which places it using anchorFraction. The two row types must
 * space rows alike, or a measured height would not match the stacked one.
 */
#include "engine/ui_draw/ui_layout.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
}

glm::vec2 anchorFraction(UiAnchor anchor) {
    switch (anchor) {
    case UiAnchor::TopLeft:
        return {0.0f, 0.0f};
    case UiAnchor::Top:
        return {0.5f, 0.0f};
    case UiAnchor::TopRight:
        return {1.0f, 0.0f};
    case UiAnchor::Left:
        return {0.0f, 0.5f};
    case UiAnchor::Center:
        return {0.5f, 0.5f};
    case UiAnchor::Right:
        return {1.0f, 0.5f};
    case UiAnchor::BottomLeft:
        return {0.0f, 1.0f};
    case UiAnchor::Bottom:
        return {0.5f, 1.0f};
    case UiAnchor::BottomRight:
        return {1.0f, 1.0f};
    }
    return {0.5f, 0.5f};
}

UiBox anchoredBox(const UiBox& parent, UiAnchor anchor, glm::vec2 offset, glm::vec2 size) {
    glm::vec2 f = anchorFraction(anchor);
    glm::vec2 pin = parent.min + parent.size() * f + offset;
    // The same fraction applies to parent and element: Right in a parent 0 to 1000 wide, size 100,
    // offset -10 pins at 990 and starts at 890.
    glm::vec2 min = pin - size * f;
    return {min, min + size};
}

UiBox layoutUiRect(const UiBox& parent, const UiRect& rect, glm::vec2 contentSize, float scale) {
    glm::vec2 size{rect.size.x > 0.0f ? rect.size.x * scale : contentSize.x,
                   rect.size.y > 0.0f ? rect.size.y * scale : contentSize.y};
    return anchoredBox(parent, rect.anchor, rect.offset * scale, size);
}

UiBox UiStack::next(glm::vec2 contentSize) {
    // Content wider than the inner box widens the row to the right.
    UiBox row{{inner_.min.x, y_}, {std::max(inner_.max.x, inner_.min.x + contentSize.x), y_ + contentSize.y}};
    y_ = row.max.y + gap_;
    return row;
}

void StackMeasure::add(glm::vec2 rowSize) {
    size.x = std::max(size.x, rowSize.x);
    // The gap counts only between rows: heights 20 and 30 with gap 5 give 55.
    size.y += rowSize.y + (rows > 0 ? gap : 0.0f);
    ++rows;
}

float uiResolutionFactor(glm::vec2 viewport) {
    // An empty viewport would otherwise clamp to 0.5.
    if (viewport.x <= 0.0f || viewport.y <= 0.0f) return 1.0f;
    float factor = std::min(viewport.x / kUiBaseline.x, viewport.y / kUiBaseline.y);
    return std::clamp(factor, 0.5f, 3.0f);
}

glm::vec2 screenToImGui(glm::vec3 screen, glm::vec2 viewport) {
    return {screen.x, viewport.y - screen.y};
}

FillArc fillArc(float fillAmount) {
    float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    float start = -0.5f * kPi;
    return {start, start + fill * 2.0f * kPi};
}

UiBox fillBox(const UiBox& box, FillMethod method, float fillAmount) {
    float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    UiBox shown = box;
    switch (method) {
    case FillMethod::Horizontal:
        shown.max.x = box.min.x + box.size().x * fill;
        break;
    case FillMethod::Vertical:
        // With y down, the top edge moves: 100 to 200 at 0.25 starts at 175.
        shown.min.y = box.max.y - box.size().y * fill;
        break;
    case FillMethod::Radial360:
        break;
    }
    return shown;
}

} // namespace engine
