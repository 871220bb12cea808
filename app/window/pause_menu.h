#pragma once
// The pause menu: Resume, Settings, Quit, as an ImGui modal in the middle of
// the window. It dims and blocks the game's UI behind it; keyboard and gamepad
// reach every control, and each page opens with its first control focused.
//
// Sizes follow the font, scaled so text is about kTextPixels high at UI scale
// 1 (the 1280x720 baseline) and grows with the player's UI scale.
#include "app/window/settings.h"

class PauseMenu {
public:
    enum class Action { None, Resume, Quit };
    static constexpr float kTextPixels = 26.0f;
    // The band at the top of the window the HUD keeps (the money counter and
    // the salon switch), in pixels at UI scale 1: the menu stays clear of it,
    // and of as much at the bottom, shrinking its text when it must.
    static constexpr float kHudBandPixels = 80.0f;

    void open();
    // Closing with unsaved setting changes raises a save request.
    void close();
    // Esc or Start while open: the settings page goes back to the main page,
    // the main page closes the menu.
    void back();
    bool isOpen() const { return open_; }

    // Call every frame between ImGui's new frame and its render, open or not:
    // after close() it also takes its modal off ImGui's stack. Resume and Quit
    // close the menu. `settingsChanged` is true in each frame a setting moved
    // (apply it then: a volume follows its slider while dragged).
    Action draw(Settings& settings, bool& settingsChanged);

    // True once after the player finished an edit (a box ticked, a slider let
    // go, the settings page or the menu left with changes): write the file
    // then, not on every frame of a drag.
    bool takeSaveRequest();

private:
    enum class Page { Main, Settings };

    Action drawMain();
    void drawSettings(Settings& settings, bool& settingsChanged);
    // Gives the item just drawn the keyboard/gamepad focus, once per page.
    void focusIfFirst();
    void closePopup();
    void showPage(Page page);

    bool open_ = false;
    Page page_ = Page::Main;
    bool focusFirst_ = false;
    bool popupShown_ = false;
    unsigned popupId_ = 0; // ImGuiID of the modal, to close it from outside a frame's Begin
    bool unsaved_ = false;
    bool saveRequest_ = false;
    float heightInEms_ = 0.0f; // the open page's height over its font size, last frame
};
