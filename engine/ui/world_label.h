#pragma once
// A label that hangs in the world above its object (a sign over a customer's
// head, a price over a lock area). The renderer draws `text` at the anchor,
// turned to face the camera when faceCamera is set; with an icon (a sprite
// name) it draws that picture with the text small at its corner. Data only.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/transform.h"

namespace engine {

class WorldLabel : public Component {
public:
    std::string text;
    glm::vec3 offset{0.0f, 2.0f, 0.0f}; // from the object's position, in world units
    bool faceCamera = true;
    float fontSize = 24.0f;
    glm::vec4 color{1.0f};
    std::string icon;

    void visitFields(FieldVisitor& v) override {
        v.visit("text", text);
        v.visit("offset", offset);
        v.visit("faceCamera", faceCamera);
        v.visit("fontSize", fontSize);
        v.visit("color", color);
        v.visit("icon", icon);
    }

    // Reuses the string's capacity: steady updates of a short label do not allocate.
    void setText(std::string_view value) { text.assign(value.data(), value.size()); }

    // Where the label is drawn.
    glm::vec3 anchor() const { return transform().position() + offset; }
};

} // namespace engine
