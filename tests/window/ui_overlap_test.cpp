// The real game's UI on one screen: salon 0 with every area bought, customers
// in the line and the chairs, the tutorial's banner and the upgrades panel
// shown. At every UI scale the world's texts and labels never overlap one
// another nor the screen's panels, buttons and texts, as the drawer placed them.
#include <gtest/gtest.h>

#include <imgui.h>

#include <string>
#include <vector>

#include "app/game_session.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/save/save_store.h"
#include "engine/ui_draw/ui_drawer.h"

namespace {

using engine::UiBox;

// Strict comparisons let boxes share an edge: one ending at x = 100 and another starting at x =
// 100 do not overlap, while 100.5 against 100 does if their y ranges cross too.
bool overlap(const UiBox& a, const UiBox& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The casts drop fractions, so two boxes that overlap by less than a pixel can print as if they
// only touched.
std::string shown(const UiBox& b) {
    return "(" + std::to_string(int(b.min.x)) + ", " + std::to_string(int(b.min.y)) + ")-(" +
           std::to_string(int(b.max.x)) + ", " + std::to_string(int(b.max.y)) + ")";
}

TEST(UiOverlap, WorldTextsKeepClearOfEachOtherAndOfPanelsAtEveryUiScale) {
    GameSession game;
    SessionOptions options;
    options.contentDir = std::string(SALON_TEST_DATA_DIR) + "/../../content";
    ASSERT_TRUE(game.start(options)) << (game.errors().empty() ? "" : game.errors().front());
    engine::SaveStore& store = game.store();
    // Each area gets two keys under the prefix 0, a flag of 1 and a remaining price of 0. They are
    // written before the first step, so the whole simulated run sees these values.
    for (const char* area :
         {"environment1", "counter1", "CuttingChairs1", "StorageRoom1", "PlayerUpgradeCounter1",
          "CuttingChairs2", "HRUpgradeCounter1", "WashChairs1", "CuttingChairs3", "WashChairs2",
          "MassageChairs1", "SteamerChairs1", "MassageChairs2", "SteamerChairs2"}) {
        store.setInt(std::string("0") + area, 1);
        store.setInt(std::string("0Remaining_Price") + area, 0);
    }
    store.setInt("0Entered_1stTime", 1);
    store.setString("Currency", "100000");
    // 1800 steps give the salon time to fill before anything is drawn; the first failing step ends
    // the test.
    for (int f = 0; f < 30 * 60; ++f)
        ASSERT_TRUE(game.step());
    engine::World& world = game.world();
    engine::GameObject* panel = world.find("HUD/PlayerPanel");
    ASSERT_NE(panel, nullptr);
    // No step follows this, so game logic cannot hide the panel again before the draws.
    panel->setActive(true);
    engine::GameObject* cameraObject = world.find("Camera");
    ASSERT_NE(cameraObject, nullptr);
    const engine::Camera* camera = cameraObject->getComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);

    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // A null name keeps ImGui from loading or saving a settings file, so runs do not influence one
    // another.
    io.IniFilename = nullptr;
    io.DisplaySize = {1280, 720};
    io.DeltaTime = 1.0f / 60.0f;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // No renderer backend runs here, so this call is what builds the font atlas that NewFrame
    // needs. The pixels themselves are not used.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    engine::UiDrawer drawer;
    for (float scale : {0.75f, 0.9f, 1.0f, 1.25f, 1.5f, 1.6f, 1.75f, 2.0f}) {
        SCOPED_TRACE("UI scale " + std::to_string(scale));
        // The second frame's texts keep clear of the first frame's panels.
        for (int f = 0; f < 2; ++f) {
            ImGui::NewFrame();
            drawer.draw(world, *camera, {1280, 720}, scale);
            ImGui::Render();
        }
        const std::vector<UiBox>& texts = drawer.worldTextBoxes();
        const std::vector<UiBox>& screen = drawer.screenBoxes();
        // Minimum counts keep the loops below from passing on empty lists.
        EXPECT_GE(texts.size(), 2u) << "the salon's prices and labels are drawn";
        EXPECT_GE(screen.size(), 5u) << "the HUD and the panel are drawn";
        for (size_t i = 0; i < texts.size(); ++i) {
            // Starting at i + 1 compares each pair once and never a box with itself.
            for (size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(overlap(texts[i], texts[j])) << shown(texts[i]) << " and " << shown(texts[j]);
            for (const UiBox& s : screen)
                EXPECT_FALSE(overlap(texts[i], s)) << shown(texts[i]) << " under the screen's " << shown(s);
        }
    }
    // Only non-fatal checks follow CreateContext, so a failed expectation still reaches this
    // cleanup.
    ImGui::DestroyContext();
}

} // namespace
