/*
 * Draws a small inspection window for the house-ad network and remembers whether it is open. A
 * request taken from the network or the F9 key changes that state first, and an open panel is then
 * laid out from the network's current figures.
 */
#include "app/window/ads_debug_panel.h"

#include <string>

#include <SDL.h>
#include <imgui.h>

#include "engine/platform/house_ads.h"

namespace {

void face(const engine::HouseAdNetwork::FaceState& s) {
    if (!ImGui::CollapsingHeader(s.name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) return;
    ImGui::Text("started: %s", s.started ? "yes" : "no");
    ImGui::Text("ads loaded: %d", s.loaded);
    ImGui::Text("loads %d, filled %d, shown %d", s.loads, s.fills, s.shows);
    ImGui::TextUnformatted("ad units:");
    // Unit names go through "%s", so a percent sign in one is printed and not read as a format.
    for (const std::string& unit : s.units)
        ImGui::BulletText("%s", unit.c_str());
    ImGui::TextWrapped("last error: %s", s.lastError.empty() ? "none" : s.lastError.c_str());
}

} // namespace

void AdsDebugPanel::draw(engine::HouseAdNetwork& ads) {
    // Taken ahead of the early return, so a request also reaches a closed panel.
    if (ads.takeDebuggerRequest()) open_ = true;
    // F9 at any time, also outside the networks' test mode (ImGui's keys are SDL scancodes).
    if (ImGui::IsKeyPressed(SDL_SCANCODE_F9, false)) open_ = !open_;
    if (!open_) return;
    // On the right, clear of the panels the game opens on the left.
    ImGui::SetNextWindowPos(ImVec2(ImGui::GetIO().DisplaySize.x - 16.0f, 110.0f), ImGuiCond_Appearing,
                            ImVec2(1.0f, 0.0f));
    ImGui::SetNextWindowSizeConstraints(ImVec2(300, 0), ImVec2(560, 640));
    // Begin clears open_ when the title bar's cross is clicked. End has to follow even when Begin
    // returns false, as it does for a collapsed window.
    if (ImGui::Begin("Mediation Debugger", &open_,
                     ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings)) {
        face(ads.state(engine::HouseAdNetwork::Face::Mediation));
        face(ads.state(engine::HouseAdNetwork::Face::Mobile));
        ImGui::Separator();
        const std::string_view outcome = engine::adOutcomeName(ads.defaultOutcome());
        // A string_view need not end in a null, so its length is passed as the precision.
        ImGui::Text("requests end: %.*s (%zu queued)", static_cast<int>(outcome.size()), outcome.data(),
                    ads.queuedOutcomes());
        if (ImGui::Button("Close")) open_ = false;
    }
    ImGui::End();
}
