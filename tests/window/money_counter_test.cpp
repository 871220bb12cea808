// The real game's money counter: its Text holds the wallet at once (what the
// game, its tests and scripts read), while its drawing counts up to it.
#include <gtest/gtest.h>

#include <imgui.h>

#include <cstdlib>
#include <string>

#include "app/game_session.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "engine/ui_draw/ui_drawer.h"
#include "game/economy/Currency_Manager.h"

namespace {

// Plays the real game session and draws its HUD through ImGui with no window, comparing the money
// counter's text with what the drawer shows. A payment goes into the wallet, the text is read
// straight away, and further frames let the drawn figure catch up. The amounts are parsed as
// numbers, while the settled states are compared as strings.
TEST(MoneyCounter, TheTextIsTheWalletAtOnceAndTheDrawingCountsUpToIt) {
    GameSession game;
    SessionOptions options;
    options.contentDir = std::string(SALON_TEST_DATA_DIR) + "/../../content";
    ASSERT_TRUE(game.start(options)) << (game.errors().empty() ? "" : game.errors().front());
    for (int f = 0; f < 60; ++f)
        ASSERT_TRUE(game.step());
    engine::World& world = game.world();
    engine::GameObject* money = world.find("HUD/MoneyText");
    ASSERT_NE(money, nullptr);
    const engine::Text* text = money->getComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    auto* wallet = world.find("GameManager")->getComponent<Currency::Currency_Manager>();
    ASSERT_NE(wallet, nullptr);
    const auto* camera = world.find("Camera")->getComponent<engine::Camera>();

    ImGuiContext* context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // A null name stops ImGui from reading or writing its ini file, so the run leaves nothing on
    // disk.
    io.IniFilename = nullptr;
    io.DisplaySize = {1280, 720};
    io.DeltaTime = 1.0f / 60.0f;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Fetching the pixels builds the font atlas, which ImGui needs before NewFrame when no
    // renderer backend has done it.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    engine::UiDrawer drawer;
    // The game steps before the drawing, so the drawer sees that step's text. NewFrame and Render
    // must stay paired around the draw.
    auto frame = [&] {
        EXPECT_TRUE(game.step());
        ImGui::NewFrame();
        drawer.draw(world, *camera, {1280, 720}, 1.0f);
        ImGui::Render();
    };

    frame();
    const std::string before = text->text;
    // The first drawing shows the whole balance, with no count up from zero.
    EXPECT_EQ(drawer.drawnMoney(*money), before);
    wallet->AddToCurrency("250");
    const std::string after = text->text;
    EXPECT_EQ(std::strtod(after.c_str(), nullptr), std::strtod(before.c_str(), nullptr) + 250.0)
        << "the text holds the new balance as soon as it is paid";
    frame();
    EXPECT_EQ(text->text, after);
    const std::string drawn(drawer.drawnMoney(*money));
    EXPECT_LT(std::strtod(drawn.c_str(), nullptr), std::strtod(after.c_str(), nullptr)) << "drawn " << drawn;
    // Sixty frames of 1/60 s give the count one second to finish.
    for (int f = 0; f < 60; ++f)
        frame();
    EXPECT_EQ(drawer.drawnMoney(*money), after) << "the drawing reaches the text";
    ImGui::DestroyContext(context);
}

} // namespace
