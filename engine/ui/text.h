#pragma once
// A UI text: what a label, a counter or a price tag shows. The renderer draws
// it; headless it is data that tests and scripts read.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"

namespace engine {

class Text : public Component {
public:
    std::string text;
    float fontSize = 24.0f;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    // A sign read at a glance beside the words: the sprite `sign` is drawn
    // left of the text while it reads `signWhen` ("No Seat" gains a crossed-out chair).
    std::string sign;
    std::string signWhen;

    // Reuses the string's capacity, so steady updates of a short label do not allocate.
    void setText(std::string_view value) { text.assign(value.data(), value.size()); }

    void visitFields(FieldVisitor& v) override {
        v.visit("text", text);
        v.visit("fontSize", fontSize);
        v.visit("color", color);
        v.visit("sign", sign);
        v.visit("signWhen", signWhen);
    }
};

} // namespace engine
