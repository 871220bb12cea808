#pragma once
// A UI image: a sprite by name, tinted, and cut to a fill amount (progress
// rings and bars). The renderer draws it; headless it is data tests read.
// The tween engine animates fillAmount directly.
#include <algorithm>
#include <string>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };

} // namespace engine

ENGINE_ENUM_NAMES(engine::FillMethod, "horizontal", "vertical", "radial360")

namespace engine {

class Image : public Component {
public:
    std::string sprite;    // name of the sprite in the renderer's atlas; empty draws a plain quad
    glm::vec4 color{1.0f}; // tint, with alpha
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f; // 0..1 of the image shown; 1 (the default) is the whole image

    void visitFields(FieldVisitor& v) override {
        v.visit("sprite", sprite);
        v.visit("color", color);
        visitNamedEnum(v, "fillMethod", fillMethod);
        v.visit("fillAmount", fillAmount);
    }

    // What is shown: tweens and game code may overshoot, the drawing never does.
    float shownFill() const { return std::clamp(fillAmount, 0.0f, 1.0f); }
};

} // namespace engine
