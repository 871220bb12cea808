/*
 * Resolves a sprite name in two steps: spriteKind() looks it up in a fixed table, and spriteLook()
 * turns the kind into a colour, an optional letter and a size. A name outside the table becomes
 * Fallback, whose letter is taken from the name itself, so callers should pass the same name to
 * both functions. No state is kept between calls.
 */
#include "engine/ui_draw/sprite_kind.h"

#include <array>
#include <cctype>
#include <utility>

namespace engine {

namespace {

// The size is written out, so it must grow with the list: one entry too many does not compile.
// Matching is exact and case-sensitive, and an empty name finds Plain. A new kind needs a case in
// spriteLook() as well as its name here.
constexpr std::array<std::pair<std::string_view, SpriteKind>, 25> kNames{{
    {"", SpriteKind::Plain},
    {"ring", SpriteKind::Ring},
    {"bar", SpriteKind::Bar},
    {"bar_bg", SpriteKind::BarBack},
    {"arrow", SpriteKind::Arrow},
    {"outline", SpriteKind::Outline},
    {"panel", SpriteKind::Panel},
    {"coin", SpriteKind::Coin},
    {"icon_switch", SpriteKind::IconSwitch},
    {"icon_lock", SpriteKind::IconLock},
    {"icon_cutting", SpriteKind::IconCutting},
    {"icon_wash", SpriteKind::IconWash},
    {"icon_massage", SpriteKind::IconMassage},
    {"icon_steamer", SpriteKind::IconSteamer},
    {"icon_reception", SpriteKind::IconReception},
    {"icon_storage", SpriteKind::IconStorage},
    {"icon_upgrade", SpriteKind::IconUpgrade},
    {"icon_cashier", SpriteKind::IconCashier},
    {"icon_speed", SpriteKind::IconSpeed},
    {"icon_noseat", SpriteKind::IconNoSeat},
    {"kit", SpriteKind::Kit},
    {"towel", SpriteKind::Towel},
    {"bottles", SpriteKind::Bottles},
    {"trash", SpriteKind::Trash},
    {"star", SpriteKind::Star},
}};

// The chairs' colours, so an icon and the chair it opens match.
constexpr glm::vec4 kCutting{0.20f, 0.45f, 0.90f, 1.0f};
// Shared with the towel sprite, so a change here recolours both; kCutting and kMassage are
// likewise shared with the kit and the bottles.
constexpr glm::vec4 kWash{0.10f, 0.65f, 0.65f, 1.0f};
constexpr glm::vec4 kMassage{0.55f, 0.30f, 0.75f, 1.0f};
constexpr glm::vec4 kSteamer{0.95f, 0.55f, 0.15f, 1.0f};
constexpr glm::vec4 kGreen{0.20f, 0.70f, 0.30f, 1.0f};

char firstLetter(std::string_view name) {
    // "icon_sofa" is a sofa's icon: its letter is the S.
    constexpr std::string_view kIcon = "icon_";
    // The prefix goes only when something follows it: plain "icon_" stays whole and yields 'I'.
    if (name.size() > kIcon.size() && name.substr(0, kIcon.size()) == kIcon) name.remove_prefix(kIcon.size());
    // Skips leading punctuation, so "_7up" gives '7'. The casts matter because the cctype
    // functions are undefined for negative char values.
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)))
            return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Reached when the name holds no letter or digit.
    return '?';
}

} // namespace

SpriteKind spriteKind(std::string_view name) {
    for (const auto& [key, kind] : kNames)
        if (key == name) return kind;
    return SpriteKind::Fallback;
}

// Only Fallback reads the name; for the other kinds it has no effect. A 0 in the second place
// means no letter.
SpriteLook spriteLook(SpriteKind kind, std::string_view name) {
    switch (kind) {
    case SpriteKind::Plain:
        return {{1, 1, 1, 1}, 0, {48, 48}};
    case SpriteKind::Ring:
        return {{1, 1, 1, 1}, 0, {108, 108}};
    case SpriteKind::Bar:
        return {{1, 1, 1, 1}, 0, {72, 12}};
    case SpriteKind::BarBack:
        return {{1, 1, 1, 1}, 0, {72, 12}};
    case SpriteKind::Arrow:
        return {{1, 1, 1, 1}, 0, {40, 52}};
    case SpriteKind::Outline:
        return {{1, 1, 1, 1}, 0, {64, 64}};
    case SpriteKind::Panel:
        return {{1, 1, 1, 1}, 0, {160, 64}};
    case SpriteKind::Coin:
        return {{1.0f, 0.80f, 0.20f, 1}, '$', {32, 32}};
    case SpriteKind::IconSwitch:
        return {{0.25f, 0.55f, 0.95f, 1}, 0, {64, 64}};
    case SpriteKind::IconLock:
        return {{0.55f, 0.55f, 0.60f, 1}, 0, {44, 44}};
    case SpriteKind::IconCutting:
        return {kCutting, 'C', {44, 44}};
    case SpriteKind::IconWash:
        return {kWash, 'W', {44, 44}};
    case SpriteKind::IconMassage:
        return {kMassage, 'M', {44, 44}};
    case SpriteKind::IconSteamer:
        return {kSteamer, 'S', {44, 44}};
    case SpriteKind::IconReception:
        return {{0.85f, 0.70f, 0.45f, 1}, 'R', {44, 44}};
    case SpriteKind::IconStorage:
        return {{0.65f, 0.45f, 0.25f, 1}, 0, {44, 44}};
    case SpriteKind::IconUpgrade:
        return {kGreen, 0, {34, 34}};
    case SpriteKind::IconCashier:
        return {{0.85f, 0.70f, 0.45f, 1}, 0, {34, 34}};
    case SpriteKind::IconSpeed:
        return {{0.95f, 0.45f, 0.20f, 1}, 0, {34, 34}};
    case SpriteKind::IconNoSeat:
        return {{0.92f, 0.92f, 0.94f, 1}, 0, {30, 30}};
    case SpriteKind::Kit:
        return {kCutting, 'K', {30, 30}};
    case SpriteKind::Towel:
        return {kWash, 'T', {30, 30}};
    case SpriteKind::Bottles:
        return {kMassage, 'B', {30, 30}};
    case SpriteKind::Trash:
        return {{0.45f, 0.45f, 0.48f, 1}, 0, {30, 30}};
    case SpriteKind::Star:
        return {{1, 1, 1, 1}, 0, {48, 48}};
    // An unlisted "icon_sofa" ends up here as a grey 40 by 40 look with the letter S.
    case SpriteKind::Fallback:
        return {{0.50f, 0.50f, 0.55f, 1}, firstLetter(name), {40, 40}};
    }
    // Every case above returns, so this serves only a value outside them. Leaving out a default
    // label lets compilers that check enum switches report an unhandled kind.
    return {};
}

} // namespace engine
