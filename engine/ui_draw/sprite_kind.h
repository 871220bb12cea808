#pragma once
// There is no image atlas: every sprite name the content uses is drawn from
// shapes. This maps a name to what gets drawn, with the base colour (the
// Image's tint multiplies it), a glyph letter so kinds differ by more than
// colour, and a size for images no UiRect sizes. Pure data, no ImGui.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string_view>

namespace engine {

enum class SpriteKind {
    Plain, // "": a flat quad in the tint
    Ring,
    Bar,
    BarBack,
    Arrow,
    Outline,
    Panel,
    Coin,
    IconSwitch,
    IconLock,
    IconCutting,
    IconWash,
    IconMassage,
    IconSteamer,
    IconReception,
    IconStorage,
    IconUpgrade,
    IconCashier,
    IconSpeed,
    IconNoSeat, // a chair crossed out: no seat free
    Kit,
    Towel,
    Bottles,
    Trash,
    Star,
    Fallback, // any other name: a rounded square with the name's first letter (after an "icon_")
};

SpriteKind spriteKind(std::string_view name);

struct SpriteLook {
    glm::vec4 base{1.0f};  // multiplied by the Image's tint
    char glyph = 0;        // the letter drawn on it; 0 draws none
    glm::vec2 size{48.0f}; // pixels at UI scale 1 when nothing else sizes it
};

// `name` gives the fallback's letter.
SpriteLook spriteLook(SpriteKind kind, std::string_view name);

} // namespace engine
