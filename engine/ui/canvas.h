#pragma once
// Marks the root of a piece of UI: the renderer draws the UI components below
// it, in screen space (panels, the HUD) or in the world (labels on objects).
// Panels are shown and hidden by activating their objects, like anything else.
#include "engine/core/component.h"
#include "engine/core/field_visitor.h"

namespace engine {

enum class CanvasSpace { Screen, World };

} // namespace engine

ENGINE_ENUM_NAMES(engine::CanvasSpace, "screen", "world")

namespace engine {

class Canvas : public Component {
public:
    CanvasSpace space = CanvasSpace::Screen;
    int sortingOrder = 0; // higher draws on top

    void visitFields(FieldVisitor& v) override {
        visitNamedEnum(v, "space", space);
        v.visit("sortingOrder", sortingOrder);
    }
};

} // namespace engine
