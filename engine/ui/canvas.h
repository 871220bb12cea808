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
    // World canvases: drawn as the camera shows the canvas' own (scaled) plane,
    // so a ring sized to its floor patch stays on it at any zoom and grows with
    // it. Image sizes are kWorldCanvasPixelsPerUnit pixels per unit of that
    // plane; texts keep their pixel size, so a price stays readable.
    bool worldSized = false;

    void visitFields(FieldVisitor& v) override {
        visitNamedEnum(v, "space", space);
        v.visit("sortingOrder", sortingOrder);
        v.visit("worldSized", worldSized);
    }
};

} // namespace engine
