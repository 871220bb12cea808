/*
 * Shows a modal rating sheet and reports only that it was closed. prepare() arms one launch,
 * launch() spends it and parks the callback in pending_, and draw(), called each frame, shows the
 * sheet for as long as pending_ is set. Either button ends the wait by calling the callback; the
 * chosen stars and typed words are not passed to it.
 */
#include "app/window/review_sheet.h"

#include <utility>

#include <imgui.h>

#include "engine/ui_draw/sprite_painter.h"

namespace {

constexpr const char* kTitle = "Rate this game";

} // namespace

void ReviewSheet::prepare(Done done) {
    prepared_ = true;
    if (done) done(true, {});
}

bool ReviewSheet::launch(Done done) {
    // A refused launch returns before the callback is stored, so it is not called, and a sheet
    // already up keeps its own.
    if (!prepared_ || pending_) return false;
    prepared_ = false;
    // pending_ is also the flag that the sheet is up, so an empty callback is swapped for one that
    // does nothing; left empty, launch() would return true and draw() would show nothing.
    pending_ = done ? std::move(done) : [](bool, std::string_view) {};
    stars_ = 0;
    words_[0] = '\0';
    return true;
}

void ReviewSheet::draw() {
    if (!pending_) return;
    if (!ImGui::IsPopupOpen(kTitle)) ImGui::OpenPopup(kTitle);
    const ImGuiViewport* view = ImGui::GetMainViewport();
    const float scale = ImGui::GetIO().FontGlobalScale;
    // A sheet that rises from the bottom edge, as the store's does.
    ImGui::SetNextWindowPos(ImVec2(view->GetCenter().x, view->WorkPos.y + view->WorkSize.y), ImGuiCond_Always,
                            ImVec2(0.5f, 1.0f));
    ImGui::SetNextWindowSize(ImVec2(520.0f * scale, 0.0f));
    const ImGuiWindowFlags flags =
        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings;
    // Opaque: the game's UI below must not show through the words.
    ImVec4 background = ImGui::GetStyleColorVec4(ImGuiCol_PopupBg);
    background.w = 1.0f;
    ImGui::PushStyleColor(ImGuiCol_PopupBg, background);
    const bool open = ImGui::BeginPopupModal(kTitle, nullptr, flags);
    // Popped before the early return, so the style stack stays balanced whether or not the popup
    // is open.
    ImGui::PopStyleColor();
    if (!open) return;
    ImGui::TextUnformatted("Salon");
    ImGui::TextDisabled("Reviews are public and include your account name.");
    ImGui::Spacing();

    const float size = 48.0f * scale;
    const float gap = 12.0f * scale;
    // Five stars and the four gaps between them: at scale 1 that is 5 * 48 + 4 * 12 = 288 wide,
    // then centred in the content region.
    const float row = 5 * size + 4 * gap;
    ImGui::SetCursorPosX((ImGui::GetWindowContentRegionMax().x + ImGui::GetWindowContentRegionMin().x - row) *
                         0.5f);
    for (int i = 1; i <= 5; ++i) {
        if (i > 1) ImGui::SameLine(0.0f, gap);
        // The five buttons share the label "star", so the pushed number is what gives each its own
        // ID.
        ImGui::PushID(i);
        const ImVec2 at = ImGui::GetCursorScreenPos();
        if (ImGui::InvisibleButton("star", ImVec2(size, size))) stars_ = i;
        engine::SpritePaint star;
        star.kind = engine::SpriteKind::Star;
        star.box = {{at.x, at.y}, {at.x + size, at.y + size}};
        // A click on star 4 turns stars 1 to 4 green. stars_ changes in the middle of the loop, so
        // stars already drawn in this pass follow on the next frame.
        star.tint = i <= stars_ ? glm::vec4(0.1f, 0.55f, 0.35f, 1.0f) : glm::vec4(0.45f, 0.45f, 0.5f, 1.0f);
        star.scale = scale;
        star.hovered = ImGui::IsItemHovered();
        engine::paintSprite(*ImGui::GetWindowDrawList(), ImGui::GetFont(), star);
        ImGui::PopID();
    }
    ImGui::Spacing();
    ImGui::SetNextItemWidth(-1.0f);
    ImGui::InputTextWithHint("##words", "Describe your experience (optional)", words_, sizeof words_);
    ImGui::Spacing();
    const float width = (ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x) * 0.5f;
    bool closed = ImGui::Button("Not now", ImVec2(width, 0.0f));
    ImGui::SameLine();
    ImGui::BeginDisabled(stars_ == 0);
    closed = ImGui::Button("Submit", ImVec2(width, 0.0f)) || closed;
    ImGui::EndDisabled();
    if (closed) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    if (closed) {
        // The callback is moved out and pending_ emptied before the call, so the callback finds
        // showing() false and may prepare and launch again.
        Done done = std::move(pending_);
        pending_ = nullptr;
        done(true, {});
    }
}
