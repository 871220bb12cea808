#pragma once
// What the ImGui layer sets up and the UI drawer relies on: the font atlas'
// order and the name of the window the game's buttons live in.
struct ImFont;

namespace engine {

enum class UiFont {
    Widget = 0,  // ImGui's own widgets (menus), baked at their size
    Bold = 1,    // the game's labels, prices and counters, baked large and drawn scaled
    Regular = 2, // longer game text (the tutorial's lines), baked large
};

// The pixel size the game fonts are baked at, at UI scale 1; drawing scales
// them to each Text's size.
inline constexpr float kGameFontBakeSize = 40.0f;
inline constexpr float kWidgetFontSize = 20.0f;

// The font of that role in the current context's atlas; ImGui's default when
// the atlas has no such font (the fallback font only has one).
ImFont* uiFont(UiFont role);

// The full-screen, invisible window that holds the game's buttons, so ImGui's
// keyboard and gamepad navigation reach them.
inline constexpr const char* kUiButtonsWindow = "##salon_ui";

} // namespace engine
