#pragma once
// Draws the UI's sprites and texts from shapes into an ImGui draw list.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string_view>

#include "engine/ui/image.h"
#include "engine/ui_draw/sprite_kind.h"
#include "engine/ui_draw/ui_layout.h"

struct ImDrawList;
struct ImFont;

namespace engine {

struct SpritePaint {
    SpriteKind kind = SpriteKind::Plain;
    std::string_view name; // for the fallback's letter
    UiBox box;
    glm::vec4 tint{1.0f};
    FillMethod fillMethod = FillMethod::Radial360;
    float fill = 1.0f;  // already clamped (Image::shownFill)
    float scale = 1.0f; // UI scale: line widths and glyph sizes follow it
    float time = 0.0f;  // seconds, for what moves (the arrow's bounce)
    bool hovered = false;
    bool pressed = false;
};

void paintSprite(ImDrawList& list, ImFont* font, const SpritePaint& paint);

// Text with a dark outline so it reads on any floor. `wrapWidth` 0 keeps it on one line.
void paintText(ImDrawList& list, ImFont* font, float size, glm::vec2 pos, glm::vec4 color,
               std::string_view text, float wrapWidth = 0.0f);

// The size of `text` at `size` pixels, wrapped at `wrapWidth` when it is not 0.
glm::vec2 measureText(ImFont* font, float size, std::string_view text, float wrapWidth = 0.0f);

// The small gold coin drawn beside money.
void paintCoin(ImDrawList& list, ImFont* font, glm::vec2 center, float radius);

} // namespace engine
