// The window's feel, on the real game: money in shows "+N" over the player
// and coins flying to the counter, money out a burst when the paying stops;
// all of it fades.
#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "app/window/feel_effects.h"
#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/save/save_store.h"
#include "game/economy/Currency_Manager.h"
#include "game/upgrades/Machines_Counter_Upgrade_System.h"
#include "game/upgrades/Machines_Counter_Upgrades_Base.h"
#include "game/upgrades/Upgrades_Scriptables.h"
#include "game/upgrades/Upgrades_Ui_Button.h"

namespace {

// Runs a real game session and draws its effects into ImGui frames that are never shown. Stepping
// the game and drawing a frame are separate calls, so a test can let effects play out while the
// game stands still.
struct FeelEffectsTest : ::testing::Test {
    GameSession game;
    FeelEffects feel;
    ImGuiContext* context = nullptr;

    void SetUp() override {
        SessionOptions options;
        options.contentDir = std::string(SALON_TEST_DATA_DIR) + "/../../content";
        // A failed assertion here skips the test body but not TearDown, which is why the context
        // starts as null and is checked before it is destroyed.
        ASSERT_TRUE(game.start(options)) << (game.errors().empty() ? "" : game.errors().front());
        for (int f = 0; f < 60; ++f)
            ASSERT_TRUE(game.step());
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Without a file name ImGui neither reads nor writes its settings file, so no layout leaks
        // between runs.
        io.IniFilename = nullptr;
        io.DisplaySize = {1280, 720};
        io.DeltaTime = 1.0f / 60.0f;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // No renderer backend is set up here, so the font atlas has to be built by hand before the
        // first NewFrame. The pixels themselves are not used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    void TearDown() override {
        if (context) ImGui::DestroyContext(context);
    }
    // Draws one frame without stepping the game. World and camera are looked up on each call, so
    // nothing is held across a restart of the session.
    void frame() {
        engine::World& world = game.world();
        const auto* camera = world.find("Camera")->getComponent<engine::Camera>();
        ImGui::NewFrame();
        feel.frame(world, *camera, {1280, 720}, 1.0f, game.content(), game.store(), nullptr);
        ImGui::Render();
    }
    Currency::Currency_Manager& wallet() {
        return *game.world().find("GameManager")->getComponent<Currency::Currency_Manager>();
    }
};

TEST_F(FeelEffectsTest, MoneyInFloatsItsAmountAndFliesCoinsThatLandAndFade) {
    // This frame has to come before the money, so the effects have a balance to tell the rise
    // from.
    frame();
    EXPECT_EQ(feel.liveFloaters(), 0) << "the wallet's first sight is no pick-up";
    wallet().AddToCurrency("20");
    frame();
    EXPECT_EQ(feel.liveFloaters(), 1);
    EXPECT_STREQ(feel.newestFloater(), "+20");
    EXPECT_GE(feel.liveCoins(), 1);
    EXPECT_EQ(feel.liveBursts(), 0);
    // 90 frames are 1.5 seconds at the DeltaTime set in SetUp.
    for (int f = 0; f < 90; ++f)
        frame();
    EXPECT_EQ(feel.liveFloaters(), 0) << "the +N fades";
    EXPECT_EQ(feel.liveCoins(), 0) << "every coin landed";
}

TEST_F(FeelEffectsTest, MoneyOutBurstsOnceAtThePlayerWhenThePayingStops) {
    // Enough for the six payments of 5 below, which leave 20. The frames that follow let any
    // effect of this income fade, so the counts start from zero.
    wallet().AddToCurrency("50");
    frame();
    for (int f = 0; f < 90; ++f)
        frame();
    // A ring takes its price in steps: one burst, once the paying stops.
    for (int payment = 0; payment < 6; ++payment) {
        // Two frames between payments are too short a pause to count as the end of the paying; the
        // 20 frames after the loop are long enough.
        wallet().LessFromCurrency("5");
        frame();
        frame();
        EXPECT_EQ(feel.liveBursts(), 0) << "a burst while still paying";
    }
    for (int f = 0; f < 20; ++f)
        frame();
    EXPECT_EQ(feel.liveBursts(), 1);
    EXPECT_EQ(feel.liveFloaters(), 0);
}

} // namespace

namespace {

// The entrance bought on foot: what it opens bounces in the drawing only (its
// transform stays), the ring that comes next bounces in, and one burst fires
// where the purchase happened, not a second at the player.
TEST_F(FeelEffectsTest, ABoughtAreaBouncesInTheDrawingOnlyAndBurstsOnce) {
    engine::World& world = game.world();
    engine::GameObject* doorway = world.find("Env0/Salon/Entrance/Doorway");
    engine::GameObject* ring = world.find("Env0/Areas/Entrance");
    engine::GameObject* player = world.find("Player");
    ASSERT_TRUE(doorway && ring && player);
    // The wait below ends when the doorway becomes active, so it has to start out inactive.
    ASSERT_FALSE(doorway->activeInHierarchy());
    wallet().AddToCurrency("10");
    frame();
    for (int f = 0; f < 90; ++f)
        frame();
    // Taken before the purchase, to show later that the bounce never reaches the object's own
    // transform.
    const glm::vec3 place = doorway->transform().position();
    const glm::vec3 size = doorway->transform().localScale();
    // Puts the player on the ring directly instead of walking there; the game steps below then do
    // the buying.
    player->transform().setPosition(ring->transform().position());
    int bursts = 0;
    // Start values outside the expected scales, so the first bounceOf reading replaces both.
    float largest = 0.0f, smallest = 10.0f;
    for (int f = 0; f < 600 && !doorway->activeInHierarchy(); ++f) {
        ASSERT_TRUE(game.step());
        frame();
        // Leaves out the frame in which the doorway opens, since that one is meant to have a
        // burst. Bursts therefore stays 0 unless one fires too early.
        if (!doorway->activeInHierarchy()) bursts = std::max(bursts, feel.liveBursts());
    }
    ASSERT_TRUE(doorway->activeInHierarchy()) << "the entrance was not bought";
    EXPECT_EQ(bursts, 0) << "a burst at the player while the area opens";
    EXPECT_EQ(feel.liveBursts(), 1) << "no burst as it opens";
    // Only draws, with no game step, so a change of position or size here could come only from the
    // effects.
    for (int f = 0; f < 50; ++f) {
        frame();
        bursts = std::max(bursts, feel.liveBursts());
        largest = std::max(largest, feel.bounceOf(*doorway));
        smallest = std::min(smallest, feel.bounceOf(*doorway));
        EXPECT_EQ(doorway->transform().position(), place);
        EXPECT_EQ(doorway->transform().localScale(), size);
    }
    EXPECT_EQ(bursts, 1);
    EXPECT_LT(smallest, 0.5f) << "it grows in";
    EXPECT_GT(largest, 1.05f) << "past its size";
    for (int f = 0; f < 20; ++f)
        frame();
    // Exactly 1, not merely close to it: a finished bounce leaves no remainder in the drawn size.
    EXPECT_EQ(feel.bounceOf(*doorway), 1.0f) << "and settles";
    EXPECT_EQ(feel.liveBounces(), 0);
}

} // namespace

namespace {

// An upgrade row bought, for coins or for nothing (the first hire is free):
// one burst at once, and none after it when the paying stops.
TEST_F(FeelEffectsTest, EveryUpgradeRowBoughtBurstsOnceFreeOnesToo) {
    engine::World& world = game.world();
    std::vector<Upgrades_Ui_Button*> rows;
    for (engine::GameObject* root : world.roots())
        root->getComponentsInChildren<Upgrades_Ui_Button>(rows, true);
    ASSERT_FALSE(rows.empty());
    wallet().AddToCurrency("5000");
    frame();
    for (int f = 0; f < 90; ++f)
        frame();
    int bought = 0, free = 0;
    for (Upgrades_Ui_Button* row : rows) {
        if (!row->Upgrades_Scriptables) continue;
        SCOPED_TRACE(row->gameObject().path());
        const Current_Data& data = row->Upgrades_Scriptables->current_Data;
        // Copied before Buy, because data refers to the live record and would already show the new
        // level afterwards.
        const int level = data.currentUpgrade;
        // A level equal to the number of containers has no next price, so the bound is checked
        // before indexing. Prices are strings, hence the comparison with "0".
        if (level < static_cast<int>(data.upgrade_Data_Containers.size()) &&
            data.upgrade_Data_Containers[static_cast<size_t>(level)].PriceToPurchase == "0")
            ++free;
        row->Buy();
        // An unchanged level means the purchase did not go through, and such a row says nothing
        // about bursts. The minimum of three after the loop keeps the test from passing on skipped
        // rows alone.
        if (row->Upgrades_Scriptables->current_Data.currentUpgrade == level) continue;
        ++bought;
        frame();
        EXPECT_EQ(feel.liveBursts(), 1) << "no burst at once";
        int most = 0;
        // Long enough for a delayed burst to appear and for the first to fade. Ending at zero also
        // matters to the next row, whose count of 1 must be its own burst.
        for (int f = 0; f < 60; ++f) {
            frame();
            most = std::max(most, feel.liveBursts());
        }
        EXPECT_LE(most, 1) << "a second burst when the paying stopped";
        EXPECT_EQ(feel.liveBursts(), 0);
    }
    EXPECT_GE(bought, 3) << "too few rows could be bought to tell";
    EXPECT_GE(free, 1) << "no free level among them";
}

} // namespace

namespace {

// The reception's pad paid on foot: its counter swells and settles in the
// drawing only, with one burst at the pad.
TEST_F(FeelEffectsTest, AStationPadPaidSwellsItsStationInTheDrawingOnly) {
    // The progress is written to the store before the restart, so that the restarted game comes up
    // with it. For counter1 the loop sets "0counter1" to 1 and "0Remaining_Pricecounter1" to 0.
    game.store().setInt("TutorialDone", 1);
    game.store().setInt("CurrentTutorial_No", 11);
    game.store().setInt("0Entered_1stTime", 1);
    for (const char* area : {"environment1", "counter1"}) {
        game.store().setInt(std::string("0") + area, 1);
        game.store().setInt(std::string("0Remaining_Price") + area, 0);
    }
    ASSERT_TRUE(game.restart(1));
    for (int f = 0; f < 120; ++f)
        ASSERT_TRUE(game.step());
    // Looked up only after the restart, so the pointers belong to the world now running.
    engine::World& world = game.world();
    engine::GameObject* pad = world.find("Env0/Reception/Pad");
    engine::GameObject* counter = world.find("Env0/Reception/Counter");
    engine::GameObject* player = world.find("Player");
    ASSERT_TRUE(pad && counter && player);
    ASSERT_TRUE(pad->activeInHierarchy());
    auto* system = pad->getComponent<Machines_Counter_Upgrade_System>();
    ASSERT_TRUE(system && system->machines_Counter_Upgrades);
    const int level = system->machines_Counter_Upgrades->data_To_SAVE.currentUpgrade;
    wallet().AddToCurrency("100");
    frame();
    for (int f = 0; f < 90; ++f)
        frame();
    const glm::vec3 size = counter->transform().localScale();
    player->transform().setPosition(pad->transform().position());
    // Gives up after 900 steps. Each pass steps and then draws, so the payment that ends the loop
    // has already been drawn once when the burst is counted.
    for (int f = 0; f < 900 && system->machines_Counter_Upgrades->data_To_SAVE.currentUpgrade == level; ++f) {
        ASSERT_TRUE(game.step());
        frame();
    }
    ASSERT_GT(system->machines_Counter_Upgrades->data_To_SAVE.currentUpgrade, level)
        << "the pad was not paid";
    EXPECT_EQ(feel.liveBursts(), 1);
    float largest = 0.0f;
    for (int f = 0; f < 50; ++f) {
        frame();
        // Keeps the peak, since the swell is over by the end of these 50 frames and the last
        // reading must be back at exactly 1.
        largest = std::max(largest, feel.bounceOf(*counter));
        EXPECT_EQ(counter->transform().localScale(), size);
    }
    EXPECT_GT(largest, 1.1f) << "the counter does not swell";
    EXPECT_EQ(feel.bounceOf(*counter), 1.0f) << "and settle";
}

} // namespace
