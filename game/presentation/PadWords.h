#pragma once
// Words on a pad that follow the icon it shows: what its next level does, read
// at a glance (the reception's first level hires a cashier, the later ones
// make it quicker). With the icon hidden (no level left) the words go too.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"

namespace engine {
class Image;
class Text;
} // namespace engine

class PadWords : public engine::Component {
public:
    engine::Image* icon = nullptr;
    engine::Text* words = nullptr;
    // Each icon sprite and the words shown with it, in pairs; an icon not
    // listed shows no words.
    std::vector<std::string> sprites;
    std::vector<std::string> texts;

    void visitFields(engine::FieldVisitor& v) override;
    void update() override;
};
