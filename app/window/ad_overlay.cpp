/*
 * Draws the ad that the network reports as showing in a full-screen window and times it from the
 * frame deltas it is handed. A call first matches the show's id with the stored one: a new id
 * restarts the clock and the click, a known one adds the frame's time. The countdown, its bar and
 * the close button then follow from the seconds left. A tap is passed on to the network at once, a
 * close after the ImGui window has ended.
 */
#include "app/window/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <imgui.h>

#include "engine/platform/house_ads.h"
#include "engine/ui_draw/ui_fonts.h"

namespace {

constexpr ImGuiWindowFlags kFullScreen = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav;

// `scale` of the font's baked size: the game's fonts are baked large, so
// drawing them smaller stays sharp.
void centredText(const char* text, float y, engine::UiFont role, float scale, ImU32 colour, ImVec2 screen) {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    ImFont* font = engine::uiFont(role);
    const float size = font->FontSize * scale;
    // Measured at the size it is drawn with; a width taken at the baked size would put scaled text
    // off centre.
    const ImVec2 extent = font->CalcTextSizeA(size, screen.x, 0.0f, text);
    draw->AddText(font, size, ImVec2((screen.x - extent.x) * 0.5f, y), colour, text);
}

} // namespace

bool AdOverlay::draw(engine::HouseAdNetwork& ads, double seconds, glm::vec2 screenSize) {
    const engine::HouseAdNetwork::Showing* show = ads.showing();
    if (!show) {
        // Forgetting the id makes the next show start a fresh countdown.
        shown_ = 0;
        return false;
    }
    if (show->id != shown_) {
        shown_ = show->id;
        watched_ = 0.0;
        clicked_ = false;
    } else {
        // A negative delta is dropped, so the countdown cannot run backwards. The frame in which a
        // show first appears adds nothing, as its delta covers time before the ad was up.
        watched_ += std::max(0.0, seconds);
    }
    const double left = std::max(0.0, show->seconds - watched_);
    // Holds from the first frame for a show of zero seconds.
    const bool earned = left <= 0.0;
    const ImVec2 screen(screenSize.x, screenSize.y);

    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(screen);
    ImGui::SetNextWindowBgAlpha(1.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(18, 22, 38, 255));
    ImGui::Begin("##houseAd", nullptr, kFullScreen);
    // Repeated while the ad is up, as a window that took the focus would otherwise come in front
    // of it.
    ImGui::SetWindowFocus();
    ImDrawList* draw = ImGui::GetWindowDrawList();

    // The creative: a house ad for the salon's own supplies.
    const ImVec2 box(screen.x * 0.15f, screen.y * 0.16f);
    const ImVec2 boxEnd(screen.x * 0.85f, screen.y * 0.74f);
    draw->AddRectFilledMultiColor(box, boxEnd, IM_COL32(236, 92, 140, 255), IM_COL32(248, 168, 92, 255),
                                  IM_COL32(252, 214, 120, 255), IM_COL32(168, 98, 220, 255));
    const float h = boxEnd.y - box.y;
    centredText("SALON SUPPLY CO.", box.y + h * 0.16f, engine::UiFont::Bold, 1.0f,
                IM_COL32(255, 255, 255, 255), screen);
    centredText("Kits, towels and bottles, delivered to your racks", box.y + h * 0.45f,
                engine::UiFont::Regular, 0.8f, IM_COL32(40, 20, 60, 255), screen);
    centredText(clicked_ ? "Thanks for visiting!" : "Tap to learn more", box.y + h * 0.70f,
                engine::UiFont::Regular, 0.7f, IM_COL32(40, 20, 60, 255), screen);
    ImGui::SetCursorScreenPos(box);
    // Lays a hit area over what the draw list has already painted. It is submitted even after a
    // tap, and clicked_ limits the report to one click per show.
    if (ImGui::InvisibleButton("##creative", ImVec2(boxEnd.x - box.x, boxEnd.y - box.y)) && !clicked_) {
        clicked_ = true;
        ads.clickShown();
    }

    // Who shows it, top left.
    char label[160];
    std::snprintf(label, sizeof label, "Ad  |  %s  |  %s", show->network.c_str(), show->unit.c_str());
    draw->AddText(ImVec2(16.0f, 14.0f), IM_COL32(170, 178, 200, 255), label);

    // The countdown and its bar under the creative.
    char countdown[96];
    // Seconds are rounded up, so 4.2 left reads as 5; the tiny subtraction keeps 5.0000000001 from
    // reading as 6.
    if (earned)
        std::snprintf(countdown, sizeof countdown, "Reward earned: close the ad");
    else
        std::snprintf(countdown, sizeof countdown, "Reward in %d s",
                      static_cast<int>(std::ceil(left - 1e-9)));
    centredText(countdown, screen.y * 0.78f, engine::UiFont::Bold, 0.9f, IM_COL32(255, 255, 255, 255),
                screen);
    const ImVec2 bar(screen.x * 0.25f, screen.y * 0.87f);
    const ImVec2 barEnd(screen.x * 0.75f, screen.y * 0.87f + 10.0f);
    // With 30 seconds in total and 12 left the bar is filled to 0.6. A show without a length
    // counts as full, which avoids dividing by zero.
    const float done = show->seconds > 0.0 ? static_cast<float>(1.0 - left / show->seconds) : 1.0f;
    draw->AddRectFilled(bar, barEnd, IM_COL32(60, 66, 90, 255), 5.0f);
    draw->AddRectFilled(bar, ImVec2(bar.x + (barEnd.x - bar.x) * done, barEnd.y),
                        IM_COL32(120, 220, 140, 255), 5.0f);

    // Close, top right: before the end it gives up the reward.
    const char* close = earned ? "  Close  " : "  Close (no reward)  ";
    const ImVec2 closeSize(ImGui::CalcTextSize(close).x + 24.0f, 40.0f);
    ImGui::SetCursorScreenPos(ImVec2(screen.x - closeSize.x - 16.0f, 12.0f));
    ImGui::PushStyleColor(ImGuiCol_Button, earned ? IM_COL32(60, 160, 90, 255) : IM_COL32(70, 76, 100, 255));
    const bool closed = ImGui::Button(close, closeSize);
    ImGui::PopStyleColor();

    ImGui::End();
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(2);
    // Kept for last: show points at what the network handed out, and the drawing above still reads
    // it.
    if (closed) ads.closeShown(earned);
    // True even in the frame that closes the ad, as it was drawn in this one.
    return true;
}
