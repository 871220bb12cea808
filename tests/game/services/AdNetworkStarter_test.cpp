// Starting the ad networks and handing the splash over to the main menu:
// when the first network is ready, at the latest after the splash wait, also
// when no start request ever comes, and never twice.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/services/ad_fixture.h"

namespace adtest {
namespace {

struct HandOffCase {
    const char* name;
    bool request;         // the end of remote configuration asks the networks to start
    bool admobFirst;      // the remote switch chooses the second network's starter
    double networkStarts; // seconds the network takes to start
    const char* activeScene;
    double handOffBy; // -1: never
};

struct SplashHandOff : AdFixture, ::testing::WithParamInterface<HandOffCase> {};

TEST_P(SplashHandOff, HandsOverOnceWhenTheFirstNetworkIsReadyOrAfterTheWait) {
    const HandOffCase& c = GetParam();
    engine::HouseAdSettings settings;
    settings.startSeconds = c.networkStarts;
    platform.ads.setSettings(settings);
    ads.facade->currentActiveSceneName = c.activeScene;
    ads.facade->isOpenAdsAdmob = c.admobFirst;
    ads.facade->maxWaitToShowOpenAd = 7.0f;
    if (c.request) AdNetworkStarter::Chosen(world)->startRequest = true;

    const bool handedOver = runUntil([&] { return menuLoads > 0; }, 15.0);
    if (c.handOffBy < 0) {
        EXPECT_FALSE(handedOver);
        return;
    }
    ASSERT_TRUE(handedOver);
    // The menu loads in the background over a few frames.
    EXPECT_NEAR(world.time().time, c.handOffBy, 0.1);
    EXPECT_EQ(scenes->activeSceneName(), "MainMenu");
    EXPECT_TRUE(world.find("Services")) << "the service objects are kept";
    run(12.0);
    EXPECT_EQ(menuLoads, 1) << "the wait and the network both get there; the menu loads once";
}

const HandOffCase kHandOffs[] = {
    {"the mediation network is ready first", true, false, 0.5, "Splash", 0.5},
    {"the second network is ready first", true, true, 0.5, "Splash", 0.5},
    {"no network gets ready: the wait", true, false, 100.0, "Splash", 7.0},
    // The wait as the facade's start set it: no fetch brought another.
    {"no start request ever comes: the wait all the same", false, false, 0.5, "Splash", 10.0},
    {"the splash is no longer the active scene", true, false, 0.5, "Gameplay", -1.0},
    {"no request and not on the splash", false, false, 0.5, "Gameplay", -1.0},
};
INSTANTIATE_TEST_SUITE_P(Cases, SplashHandOff, ::testing::ValuesIn(kHandOffs));

struct StartCase {
    bool admobFirst;
    bool admobVideos;
    bool secondStarts;
};

struct NetworkStart : AdFixture, ::testing::WithParamInterface<StartCase> {};

TEST_P(NetworkStart, EachVariantStartsItsNetworkFirstAndTheOtherAfterIt) {
    const StartCase& c = GetParam();
    ads.facade->isOpenAdsAdmob = c.admobFirst;
    ads.facade->areRewardedAdmob = c.admobVideos;
    ads.facade->isTestModeEnabled = true;
    AdNetworkStarter::Chosen(world)->startRequest = true;
    run(3.0);
    EXPECT_TRUE(max().started);
    EXPECT_EQ(admob().started, c.secondStarts);
    // The first video comes from the network the switch names.
    EXPECT_EQ(max().loaded, c.admobVideos ? 0 : 1);
    EXPECT_EQ(admob().loaded, c.admobVideos ? 1 : 0);
    EXPECT_TRUE(platform.ads.takeDebuggerRequest()) << "test mode opens the mediation debugger";
}

const StartCase kStarts[] = {
    {false, false, false}, // no switch asks for the second network
    {false, true, true},
    {true, false, true},
    {true, true, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, NetworkStart, ::testing::ValuesIn(kStarts));

} // namespace
} // namespace adtest
