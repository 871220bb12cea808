/*
 * Shows a modal question about ad services and hands the answer to a stored callback. ask stores
 * the callback, which doubles as the mark that an answer is awaited; draw keeps the popup open
 * while it is set. Nothing blocks: the answer is delivered from inside a later draw.
 */
#include "app/window/consent_dialog.h"

#include <utility>

#include <imgui.h>

namespace {

constexpr const char* kTitle = "Your privacy";

} // namespace

void ConsentDialog::ask(bool underAgeOfConsent, Answered answered) {
    underAge_ = underAgeOfConsent;
    pending_ = std::move(answered);
}

void ConsentDialog::draw() {
    if (!pending_) return;
    // A popup that was closed without an answer is opened again here in the next frame.
    if (!ImGui::IsPopupOpen(kTitle)) ImGui::OpenPopup(kTitle);
    const ImGuiViewport* view = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(view->GetCenter(), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(ImVec2(560.0f * ImGui::GetIO().FontGlobalScale, 0.0f));
    const ImGuiWindowFlags flags =
        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings;
    // Opaque: the game's UI below must not show through the words.
    ImVec4 background = ImGui::GetStyleColorVec4(ImGuiCol_PopupBg);
    background.w = 1.0f;
    ImGui::PushStyleColor(ImGuiCol_PopupBg, background);
    const bool open = ImGui::BeginPopupModal(kTitle, nullptr, flags);
    // Popped ahead of the early return, so both paths leave the style stack balanced.
    ImGui::PopStyleColor();
    // EndPopup may be called only after a BeginPopupModal that returned true.
    if (!open) return;
    ImGui::TextWrapped("Salon is free to play because it shows short videos that you can choose to watch for "
                       "rewards.");
    ImGui::Spacing();
    ImGui::TextWrapped("May the game start its ad networks, analytics and attribution services? They use an "
                       "identifier of this device to measure and choose ads.");
    if (underAge_) {
        ImGui::Spacing();
        ImGui::TextWrapped("This game is marked as made for children: ads are never personalised.");
    }
    ImGui::Spacing();
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    ImGui::TextWrapped(
        "You are asked once; delete consent.json in the game's settings folder to choose again.");
    ImGui::PopStyleColor();
    ImGui::Spacing();
    ImGui::Separator();
    ImGui::Spacing();
    // With 520 available and a spacing of 8, both buttons are 256 wide and fill the row.
    const float width = (ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x) * 0.5f;
    const float height = ImGui::GetFrameHeight() * 1.6f;
    bool answered = false, allowed = false;
    if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
    if (ImGui::Button("Allow", ImVec2(width, height))) answered = allowed = true;
    ImGui::SameLine();
    if (ImGui::Button("Don't allow", ImVec2(width, height))) answered = true;
    if (answered) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    if (answered) {
        // The callback is moved out and pending_ cleared before the call, so waiting() is already
        // false inside it, and a new ask made from it is not wiped afterwards. The explicit
        // nullptr avoids relying on what the move leaves behind.
        Answered done = std::move(pending_);
        pending_ = nullptr;
        done(allowed);
    }
}
