#pragma once
// Where a piece of screen UI sits. The rect's anchor point is pinned to the
// same anchor point of its parent rect (the screen for a top-level element),
// moved by `offset`; pixels are at UI scale 1 and grow with the player's UI
// scale setting. Screen UI without a UiRect is laid out by the drawer (stacked
// inside its parent). World-space UI ignores it: it hangs at its object.
//
// Offsets run x to the right and y down, as on screen: a top-left element
// with offset (16, 16) sits 16 pixels in from the corner; a bottom-right one
// with offset (-16, -16) sits 16 pixels in from its corner.
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"

namespace engine {

enum class UiAnchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

} // namespace engine

ENGINE_ENUM_NAMES(engine::UiAnchor, "topLeft", "top", "topRight", "left", "center", "right", "bottomLeft",
                  "bottom", "bottomRight")

namespace engine {

class UiRect : public Component {
public:
    UiAnchor anchor = UiAnchor::Center;
    glm::vec2 offset{0.0f};
    glm::vec2 size{0.0f}; // 0 on an axis: fit the content

    void visitFields(FieldVisitor& v) override {
        visitNamedEnum(v, "anchor", anchor);
        v.visit("offset", offset);
        v.visit("size", size);
    }
};

} // namespace engine
