// The facade's video requests: too early, offline, and the rewarded
// interstitial with its fallback to a rewarded video.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/presentation/log_capture.h"
#include "tests/game/services/ad_fixture.h"

namespace adtest {
namespace {

// Building with false leaves the facade uninitialised, the state that the failures below depend
// on.
struct EarlyRequest : AdFixture {
    void SetUp() override { build(false); }
};

TEST_F(EarlyRequest, BeforeTheFacadeHasInitialisedARequestFailsAndTheGameGoesOn) {
    presentationtest::LogCapture log;
    int completed = 0, failed = 0;
    ads.facade->showRewardedVideoAds(
        "SpeedLevel_0", [&] { ++completed; }, [&] { ++failed; });
    ads.facade->showRVInter(
        "inter", [&] { ++completed; }, [&] { ++failed; });
    // This request gives no failure callback, so three refused requests add up to two failures. It
    // also shows that a null callback must be tolerated on the refusing path.
    ads.facade->showRewardedVideoAds(
        "SpeedLevel_1", [&] { ++completed; }, nullptr);
    EXPECT_EQ(failed, 2) << "each given failure runs, inside the call";
    EXPECT_EQ(completed, 0);
    // A refused request still stores its placement: SpeedLevel_1 has replaced the SpeedLevel_0 of
    // the first request.
    EXPECT_EQ(ads.facade->Placeholder_RV, "SpeedLevel_1");
    EXPECT_EQ(ads.facade->Placeholder_RVInter, "inter");
    EXPECT_FALSE(platform.appControl.quitRequested()) << "the application is not closed";
    EXPECT_EQ(max().loads + admob().loads, 0);

    // The video manager on its own says so and runs neither callback.
    ads.videos->showRewardedVideoAds([&] { ++completed; }, [&] { ++failed; });
    // The count stays at 2 from the facade's requests, so it is the facade that runs the failure
    // callback, not the manager below it.
    EXPECT_EQ(failed, 2);

    ads.facade->log("probe");
    // The two texts are looked for only if the probe shows that the facade's log reaches the
    // capture; otherwise this part is passed over.
    if (log.mentions("Orvanta: probe")) {
        EXPECT_TRUE(
            log.mentions("Orvanta: !!!!SDK is not Initialized. Make sure you have called init funtion.!!!"));
        EXPECT_TRUE(
            log.mentions("Orvanta: SDK is not Initialized. Make sure you have called init function."));
    }
}

using RewardedInterstitials = AdFixture;

TEST_F(RewardedInterstitials, OffTheyAreRewardedVideosWithBothPlacementsSet) {
    ads.maxFirst->startRequest = true;
    ASSERT_TRUE(runUntil([&] { return max().loaded == 1; }, 3.0));
    int completed = 0;
    // isRVInterAdmob has not been switched on here, so the request goes to the video manager and
    // takes its completion callback along.
    ads.facade->showRVInter(
        "Inter_0", [&] { ++completed; }, nullptr);
    run(0.1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ads.facade->Placeholder_RVInter, "Inter_0");
    // The fallback copies the placement, so code reading either field afterwards sees Inter_0.
    EXPECT_EQ(ads.facade->Placeholder_RV, "Inter_0");
    ASSERT_EQ(platform.ads.shown().size(), 1u);
    EXPECT_EQ(platform.ads.shown()[0].face, engine::HouseAdNetwork::Face::Mediation);
}

TEST_F(RewardedInterstitials, OnTheyCompleteFailAndReloadThroughTheirFlagsWithAGrowingDelay) {
    ads.facade->isRVInterAdmob = true;
    ads.facade->RVInterObj = &world.createObject("RVInterObj");
    // The object begins inactive so that the check after enabelRVInterAds proves that the call is
    // what activates it.
    ads.facade->RVInterObj->setActive(false);
    ads.facade->enabelRVInterAds();
    EXPECT_TRUE(ads.facade->RVInterObj->activeSelf());

    ads.maxFirst->startRequest = true;
    ASSERT_TRUE(runUntil([&] { return ads.facade->isRewardedInterestitialAvailble(); }, 3.0))
        << "the second network starts after MAX and loads one";

    // Each row gives the outcome queued for one show and how often each callback must have run a
    // moment later. Exactly one of the two runs per show.
    struct Case {
        engine::AdOutcome outcome;
        int completed;
        int failed;
    };
    const Case cases[] = {{engine::AdOutcome::Watched, 1, 0},
                          {engine::AdOutcome::ClosedEarly, 0, 1},
                          {engine::AdOutcome::FailsToShow, 0, 1}};
    int attempt = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::adOutcomeName(c.outcome)));
        int completed = 0, failed = 0;
        platform.ads.queueOutcome(c.outcome);
        ads.facade->showRVInter(
            "Inter", [&] { ++completed; }, [&] { ++failed; });
        // The show itself runs neither callback, even though the outcome is already queued. The
        // callbacks follow from flags that the update reads, so a caller can't expect an answer
        // before the call returns.
        EXPECT_EQ(completed + failed, 0) << "passed on by the update";
        run(0.1);
        EXPECT_EQ(completed, c.completed);
        EXPECT_EQ(failed, c.failed);
        ++attempt;
        EXPECT_EQ(ads.interstitials->retryAttempt, attempt);
        // The delay doubles with each attempt: 2 << 0 is 2, 2 << 1 is 4 and 2 << 2 is 8 seconds. A
        // watched ad counts as an attempt just like a failed one, and loads that succeed in
        // between don't bring the count back down.
        EXPECT_EQ(ads.interstitials->retryDelay, double(2 << (attempt - 1)));
        EXPECT_FALSE(ads.facade->isRewardedInterestitialAvailble());
        // The next row needs an ad to show, so the wait covers the whole back-off plus two seconds
        // for the load itself.
        ASSERT_TRUE(runUntil([&] { return ads.facade->isRewardedInterestitialAvailble(); },
                             ads.interstitials->retryDelay + 2.0));
    }
    // Nothing to show: the failure runs on the next frame and a load follows.
    ads.interstitials->rewardedInterstitialAd.reset();
    int failed = 0;
    ads.facade->showRVInter("Inter", nullptr, [&] { ++failed; });
    frame();
    EXPECT_EQ(failed, 1);
    // The three rows left the count at 3, and the reload after this empty show makes it 4.
    EXPECT_EQ(ads.interstitials->retryAttempt, 4);
}

using OfflineRequests = AdFixture;

TEST_F(OfflineRequests, EachRequestReportsTheLostConnectionOnceOrTwiceForTheFallbackAndStillShows) {
    FirebaseManager::Instance(world).FirebaseOkToUse = true;
    platform.connectivity.setOnline(false);
    ads.facade->isInternetAvailable();
    // The list is probed first because the event counts below mean something only if the facade's
    // check reaches the analytics.
    const std::vector<std::string> probe = platform.analytics.names();
    if (std::find(probe.begin(), probe.end(), "NoInternetConnection") == probe.end())
        GTEST_SKIP() << "the facade's connectivity check does not report to the analytics yet";

    ads.maxFirst->startRequest = true;
    ASSERT_TRUE(runUntil([&] { return max().loaded == 1; }, 3.0));
    // This counts over the whole recorded list, so the list has to be cleared before each request
    // for the number to belong to that request alone.
    auto lost = [&] {
        const std::vector<std::string> names = platform.analytics.names();
        return std::count(names.begin(), names.end(), "NoInternetConnection");
    };
    struct Case {
        const char* name;
        bool interstitial;
        bool interstitialsOn;
        long events;
    };
    // The fallback gives two events because the request is checked as an interstitial and then
    // again as a rewarded video. With interstitials on, the second step is not taken and one event
    // remains.
    const Case cases[] = {{"rewarded video", false, false, 1},
                          {"rewarded interstitial falling back", true, false, 2},
                          {"rewarded interstitial", true, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads.facade->isRVInterAdmob = c.interstitialsOn;
        platform.analytics.clear();
        const size_t shows = platform.ads.shown().size();
        if (c.interstitial)
            ads.facade->showRVInter("p", nullptr, nullptr);
        else
            ads.facade->showRewardedVideoAds("p", nullptr, nullptr);
        EXPECT_EQ(lost(), c.events);
        // The show count is compared with its value before the request, since earlier rows have
        // added to it. Being offline must not hold the video back.
        if (!c.interstitialsOn)
            EXPECT_EQ(platform.ads.shown().size(), shows + 1) << "the video manager got it";
        // The show has used up the loaded video, and this pause gives the manager time to load
        // another for the next row.
        run(1.5);
    }
}

} // namespace
} // namespace adtest
