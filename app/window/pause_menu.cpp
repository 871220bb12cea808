/*
 * Keeps the menu's own state in plain flags and brings ImGui's popup stack into line with them on
 * each draw. open, back and close only change flags, so input code may call them outside ImGui's
 * frame; the popup itself appears or goes at the next draw. An edit is reported at once through
 * settingsChanged, while saving waits: unsaved_ marks a change still being dragged, and
 * saveRequest_ holds until takeSaveRequest reads and clears it.
 */
#include "app/window/pause_menu.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>
#include <imgui_internal.h>

namespace {

constexpr const char* kPopupName = "Paused";

int percent(float value) {
    // Rounds rather than truncates: a stored volume that comes out as 28.99 shows as 29, not 28.
    return static_cast<int>(std::lround(value * 100.0f));
}

// A page's title, centred over the page's width.
void title(const char* text, float width) {
    const float textWidth = ImGui::CalcTextSize(text).x;
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0f, (width - textWidth) * 0.5f));
    ImGui::TextUnformatted(text);
    ImGui::Spacing();
}

// Label on the left, control on the right, one row per setting.
void rowLabel(const char* label, float controlX) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(label);
    // controlX counts from the window's left edge, not from the label's end, so the controls line
    // up whatever the label's length.
    ImGui::SameLine(controlX);
}

} // namespace

void PauseMenu::open() {
    if (open_) return;
    open_ = true;
    showPage(Page::Main);
}

void PauseMenu::close() {
    if (!open_) return;
    open_ = false;
    page_ = Page::Main;
    // A slider may still be held when the menu closes, and its release is then never seen by
    // drawSettings; the pending change becomes a save request here instead.
    if (unsaved_) saveRequest_ = true;
    unsaved_ = false;
}

void PauseMenu::back() {
    if (!open_) return;
    if (page_ == Page::Main) {
        close();
        return;
    }
    if (unsaved_) saveRequest_ = true;
    unsaved_ = false;
    showPage(Page::Main);
}

bool PauseMenu::takeSaveRequest() {
    const bool due = saveRequest_;
    saveRequest_ = false;
    return due;
}

void PauseMenu::showPage(Page page) {
    page_ = page;
    focusFirst_ = true;
}

// Must directly follow the page's first control, because GetItemID names the last item submitted.
// showPage arms it again for the next page.
void PauseMenu::focusIfFirst() {
    if (!focusFirst_) return;
    focusFirst_ = false;
    ImGui::SetFocusID(ImGui::GetItemID(), ImGui::GetCurrentWindow());
    // Show where the focus is even before the first d-pad press: a gamepad
    // player opened the menu with Start and has no pointer.
    ImGui::GetCurrentContext()->NavDisableHighlight = false;
}

void PauseMenu::closePopup() {
    if (!popupShown_) return;
    popupShown_ = false;
    ImGuiContext& g = *ImGui::GetCurrentContext();
    for (int i = 0; i < g.OpenPopupStack.Size; ++i) {
        // Looks for the popup by its stored id, since this runs with the menu's window not begun.
        // Closing to its level also drops any popup stacked above it, and true hands the focus
        // back to the window underneath.
        if (g.OpenPopupStack[i].PopupId == popupId_) {
            ImGui::ClosePopupToLevel(i, true);
            break;
        }
    }
}

PauseMenu::Action PauseMenu::draw(Settings& settings, bool& settingsChanged) {
    settingsChanged = false;
    if (!open_) {
        closePopup();
        return Action::None;
    }
    // ImGui can close the popup by itself while open_ still holds; it is then opened again on the
    // same page, with the focus armed anew. Only close() really ends the menu.
    if (!popupShown_ || !ImGui::IsPopupOpen(kPopupName)) {
        popupId_ = ImGui::GetID(kPopupName);
        ImGui::OpenPopup(kPopupName);
        popupShown_ = true;
        showPage(page_);
    }

    const ImGuiIO& io = ImGui::GetIO();
    // Measured before the window sets its own scale, so a font already scaled
    // by the UI layer is not scaled twice.
    const float baseFont = ImGui::GetFont()->FontSize * io.FontGlobalScale;
    // The text the player's scale asks for, unless the page would then reach
    // into the HUD's band (large UI scales in a short window).
    const float hudBand = kHudBandPixels * settings.uiScale * io.DisplaySize.y / 720.0f;
    // At 720 high and UI scale 1 the band is 80, leaving 560. A page 25 ems high then gets 560 /
    // 25 = 22.4 pixels of text instead of 26. Half the window is the least room allowed, however
    // large the bands grow.
    const float room = std::max(io.DisplaySize.y - 2.0f * hudBand, io.DisplaySize.y * 0.5f);
    float textPixels = kTextPixels * settings.uiScale;
    // The height is 0 until a page has been drawn once, so the first frame goes uncapped.
    if (heightInEms_ > 0.0f) textPixels = std::min(textPixels, room / heightInEms_);
    const float fontScale = baseFont > 0.0f ? textPixels / baseFont : 1.0f;
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings;
    // EndPopup may be called only when this returned true, hence the early return.
    if (!ImGui::BeginPopupModal(kPopupName, nullptr, flags)) return Action::None;
    ImGui::SetWindowFontScale(fontScale);

    Action action = Action::None;
    if (page_ == Page::Main)
        action = drawMain();
    else
        drawSettings(settings, settingsChanged);
    const float em = ImGui::GetFontSize();
    // Measured in ems so that it does not depend on the scale just applied. It only grows, so both
    // pages are sized for the taller one seen so far and the text does not jump between them.
    if (em > 0.0f) heightInEms_ = std::max(heightInEms_, ImGui::GetWindowHeight() / em);
    if (action != Action::None) {
        ImGui::CloseCurrentPopup();
        // The popup is already closed from inside, so the next draw has nothing to take off the
        // stack.
        popupShown_ = false;
        close();
    }
    ImGui::EndPopup();
    return action;
}

PauseMenu::Action PauseMenu::drawMain() {
    const float em = ImGui::GetFontSize();
    const ImVec2 button(em * 10.0f, em * 2.0f);
    title("Paused", button.x);
    Action action = Action::None;
    if (ImGui::Button("Resume", button)) action = Action::Resume;
    focusIfFirst();
    // The new page shows from the next draw; the rest of this one is still laid out this frame.
    if (ImGui::Button("Settings", button)) showPage(Page::Settings);
    if (ImGui::Button("Quit", button)) action = Action::Quit;
    return action;
}

void PauseMenu::drawSettings(Settings& settings, bool& settingsChanged) {
    const float em = ImGui::GetFontSize();
    const float controlX = em * 9.0f;
    const float sliderWidth = em * 9.0f;
    // Rows run from the left padding to the sliders' right end.
    const float rowWidth = controlX + sliderWidth - ImGui::GetStyle().WindowPadding.x;
    // Called with false for each step of a drag and with true once the edit is over. A tick box
    // has no drag, so it passes true at once.
    auto edited = [&](bool finished) {
        settingsChanged = true;
        unsaved_ = true;
        if (finished) {
            saveRequest_ = true;
            unsaved_ = false;
        }
    };

    title("Settings", rowWidth);

    rowLabel("Vibration", controlX);
    if (ImGui::Checkbox("##vibration", &settings.vibration)) edited(true);
    focusIfFirst();

    auto volumeRow = [&](const char* label, const char* id, float& value) {
        rowLabel(label, controlX);
        int p = percent(value);
        ImGui::SetNextItemWidth(sliderWidth);
        if (ImGui::SliderInt(id, &p, 0, 100, "%d%%", ImGuiSliderFlags_AlwaysClamp)) {
            value = static_cast<float>(p) / 100.0f;
            edited(false);
        }
        // Refers to the slider above, so no other item may come between. It fires in the frame the
        // slider is let go, and only if its value had changed.
        if (ImGui::IsItemDeactivatedAfterEdit()) edited(true);
    };
    volumeRow("Master volume", "##master", settings.masterVolume);
    volumeRow("Music volume", "##music", settings.musicVolume);

    rowLabel("Fullscreen", controlX);
    if (ImGui::Checkbox("##fullscreen", &settings.fullscreen)) edited(true);

    rowLabel("UI scale", controlX);
    ImGui::SetNextItemWidth(sliderWidth);
    if (ImGui::SliderFloat("##uiscale", &settings.uiScale, Settings::kMinUiScale, Settings::kMaxUiScale,
                           "%.2fx", ImGuiSliderFlags_AlwaysClamp)) {
        // A pixel of the slider is more than a hundredth: land on round steps.
        settings.uiScale = snapUiScale(settings.uiScale);
        // Reported after the snapping, so the caller applies the rounded scale.
        edited(false);
    }
    if (ImGui::IsItemDeactivatedAfterEdit()) edited(true);

    ImGui::Spacing();
    if (ImGui::Button("Back", ImVec2(rowWidth, em * 2.0f))) {
        if (unsaved_) saveRequest_ = true;
        unsaved_ = false;
        showPage(Page::Main);
    }
}
