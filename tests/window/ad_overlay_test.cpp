// The shown video in the window, driven through ImGui without a display: the
// close button gives up the reward before the countdown ends and takes it
// after; a tap on the ad is one click.
#include <gtest/gtest.h>

#include <imgui.h>

#include <string>
#include <vector>

#include "app/window/ad_overlay.h"
#include "engine/platform/house_ads.h"
#include "engine/platform/service_queue.h"

namespace {

class AdOverlayTest : public ::testing::Test {
protected:
    engine::ServiceQueue queue;
    engine::HouseAdNetwork ads{queue};
    AdOverlay overlay;
    std::vector<std::string> events;

    void SetUp() override {
        context_ = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1280, 720);
        io.DeltaTime = 1.0f / 60.0f;
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);

        engine::MediationAds::RewardedEvents e;
        e.rewardReceived = [this](const std::string&, const engine::MediationAdInfo&) {
            events.push_back("reward");
        };
        e.hidden = [this](const std::string&, const engine::MediationAdInfo&) { events.push_back("hidden"); };
        e.clicked = [this](const std::string&, const engine::MediationAdInfo&) {
            events.push_back("clicked");
        };
        ads.mediation().subscribeRewarded(std::move(e));
        ads.setViewer(true);
        ads.mediation().initialize({});
        queue.pump(1.0);
    }
    void TearDown() override { ImGui::DestroyContext(context_); }

    void show() {
        ads.mediation().loadRewardedAd(engine::kHouseMediationRewardedUnit);
        queue.pump(queue.now() + 1.0);
        ads.mediation().showRewardedAd(engine::kHouseMediationRewardedUnit);
        ASSERT_TRUE(ads.showing());
    }
    // One frame of `seconds` with the mouse at `at`, its button held or not.
    bool frame(double seconds, ImVec2 at = ImVec2(-1, -1), bool down = false) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = at;
        io.MouseDown[0] = down;
        ImGui::NewFrame();
        const bool up = overlay.draw(ads, seconds, glm::vec2(1280, 720));
        ImGui::Render();
        return up;
    }
    void tap(ImVec2 at) {
        frame(0.0, at);
        frame(0.0, at, true);
        frame(0.0, at);
        queue.pump(queue.now());
    }
    // The close button sits in the top right corner.
    static ImVec2 closeButton() { return ImVec2(1250, 30); }
    static ImVec2 theAd() { return ImVec2(640, 300); }

private:
    ImGuiContext* context_ = nullptr;
};

TEST_F(AdOverlayTest, ClosedBeforeTheCountdownEndsItEarnsNothing) {
    show();
    for (int i = 0; i < 60 * 14; ++i)
        ASSERT_TRUE(frame(1.0 / 60.0)) << "up for the whole countdown";
    tap(closeButton());
    EXPECT_FALSE(ads.showing());
    EXPECT_FALSE(frame(1.0 / 60.0)) << "gone with the ad";
    EXPECT_EQ(events, (std::vector<std::string>{"hidden"}));
}

TEST_F(AdOverlayTest, ClosedAfterTheCountdownItEarnsTheRewardAndATapIsOneClick) {
    show();
    frame(1.0 / 60.0);
    tap(theAd());
    tap(theAd());
    frame(15.0);
    tap(closeButton());
    EXPECT_FALSE(ads.showing());
    EXPECT_EQ(events, (std::vector<std::string>{"clicked", "reward", "hidden"}));

    // The next show counts down from its start again.
    events.clear();
    show();
    frame(1.0 / 60.0);
    tap(closeButton());
    EXPECT_EQ(events, (std::vector<std::string>{"hidden"}));
}

} // namespace
