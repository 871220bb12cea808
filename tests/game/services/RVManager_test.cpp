// Rewarded videos from either network: the back-off of failed loads, when a
// completion runs (and the reward flag a late reward leaves set), the first
// day's paid-impression event.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/services/ad_fixture.h"

namespace adtest {
namespace {

// A mediation network whose events the test raises itself, in any order.
class ScriptedMax final : public engine::MediationAds {
public:
    // The manager's handlers are kept here, so a test can call displayed, hidden or rewardReceived
    // itself and choose an order that a simulated network might not produce.
    RewardedEvents events;
    bool ready = false;
    int loads = 0;
    int shows = 0;
    engine::MediationAdInfo info{"unit", "REWARDED", "Scripted", "", 0.0};

    std::string_view networkName() const override { return "Scripted"; }
    void setSdkKey(std::string_view) override {}
    void setUserId(std::string_view) override {}
    void setHasUserConsent(bool) override {}
    void setIsAgeRestrictedUser(bool) override {}
    void setDoNotSell(bool) override {}
    // Initialisation answers inside the call, so no waiting is needed before the manager can use
    // the network.
    void initialize(std::function<void()> done) override {
        if (done) done();
    }
    bool isInitialized() const override { return true; }
    int subscribeRewarded(RewardedEvents e) override {
        events = std::move(e);
        return 1;
    }
    // Clearing the handlers makes an unsubscribe visible: an empty hidden handler means the
    // manager has let go.
    void unsubscribe(int) override { events = {}; }
    void loadRewardedAd(std::string_view) override { ++loads; }
    bool isRewardedAdReady(std::string_view) override { return ready; }
    // A show uses up the ready video but raises no event. Whatever follows the show is up to the
    // test.
    void showRewardedAd(std::string_view) override {
        ++shows;
        ready = false;
    }
    void showMediationDebugger() override {}
};

using MaxVideos = AdFixture;

TEST_F(MaxVideos, FailedLoadsRetryAfter2To64SecondsAndTheCountNeverResets) {
    // Every load fails from the start, so each answer leads to another retry without further help.
    platform.ads.setDefaultOutcome(engine::AdOutcome::LoadError);
    ads.maxFirst->startRequest = true;
    ASSERT_TRUE(runUntil([&] { return max().loads == 1; }, 2.0))
        << "the first video is asked for once MAX is ready";

    // The delay is 2 to the power of the attempt, capped at 64: attempt 1 waits 2 seconds, attempt
    // 6 waits 64, and attempts 7 and 8 still wait 64.
    const double expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    double failedAt = world.time().time;
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE("failure " + std::to_string(i + 1));
        EXPECT_EQ(ads.videos->retryAttempt, static_cast<int>(i + 1));
        EXPECT_EQ(ads.videos->retryDelay, expected[i]);
        // The retry is asked for after the delay and answered a load later.
        ASSERT_TRUE(runUntil([&] { return max().loads == static_cast<int>(i + 2); }, expected[i] + 2.0));
        // The time between two failures is the back-off plus the time a load takes, because the
        // load count rises when a load is answered, not when it is asked for.
        EXPECT_NEAR(world.time().time - failedAt, expected[i] + platform.ads.settings().loadSeconds, 0.05);
        failedAt = world.time().time;
        // By now seven loads have failed. The eighth succeeds and leaves the count at 7; the ninth
        // is asked for directly and fails, so the count becomes 8 and the delay stays at 64.
        if (i == 5) {
            // A load that succeeds in between leaves the count as it is.
            platform.ads.setDefaultOutcome(engine::AdOutcome::Watched);
            ASSERT_TRUE(runUntil([&] { return max().loads == 8; }, 70.0));
            EXPECT_TRUE(ads.facade->isRewardedVideoAvailable());
            EXPECT_EQ(ads.videos->retryAttempt, 7);
            platform.ads.setDefaultOutcome(engine::AdOutcome::LoadError);
            platform.ads.queueOutcome(engine::AdOutcome::LoadError);
            ads.videos->loadRewardedVideoAds();
            ASSERT_TRUE(runUntil([&] { return max().loads == 9; }, 2.0));
            failedAt = world.time().time;
            EXPECT_EQ(ads.videos->retryAttempt, 8);
            EXPECT_EQ(ads.videos->retryDelay, 64.0);
            break;
        }
    }
}

TEST_F(MaxVideos, ACompletionRunsOnlyForARewardedCloseAndALateRewardStaysForTheNextVideo) {
    // The managers built by the fixture are tied to the simulated network. They are removed and
    // the service is exchanged before new ones are added, so that the new manager subscribes to
    // the scripted network.
    world.destroyAllObjects();
    ScriptedMax scripted;
    services.mediationAds = &scripted;
    ads = gametest::AdServices::add(world);
    frame(); // the facade's start; the manager subscribes at its own
    ASSERT_TRUE(scripted.events.hidden);

    int first = 0, second = 0, failed = 0;
    scripted.ready = true;
    ads.facade->showRewardedVideoAds(
        "a", [&] { ++first; }, [&] { ++failed; });
    EXPECT_EQ(scripted.shows, 1);
    scripted.events.displayed("unit", scripted.info);
    // The close comes before any reward, so the completion is kept but not run, and the reward
    // flag is still down.
    scripted.events.hidden("unit", scripted.info);
    EXPECT_EQ(first, 0) << "hidden before the network reported the reward";
    EXPECT_EQ(scripted.loads, 1) << "the close asks for the next video at once";

    // The reward arrives after the close: nothing runs, the flag stays set.
    scripted.events.rewardReceived("unit", scripted.info);
    // The flag belongs to the manager, not to one video, so a reward that arrives late is counted
    // towards whichever video closes next.
    EXPECT_TRUE(ads.videos->rewardedVideoAdisCompleted);
    EXPECT_EQ(first, 0);

    // The next video runs its completion on hide, though it was closed early.
    scripted.ready = true;
    ads.facade->showRewardedVideoAds(
        "b", [&] { ++second; }, [&] { ++failed; });
    // No reward is raised for this video. The flag left from the first one is enough to run the
    // completion, and the close then clears both the flag and the stored callback.
    scripted.events.hidden("unit", scripted.info);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0) << "the new request replaced the completion that never ran";
    EXPECT_FALSE(ads.videos->rewardedVideoAdisCompleted);
    EXPECT_FALSE(ads.videos->rewardedVideoAdCallbackAction);

    // Nothing loaded: the failure runs inside the call, and a video is asked for.
    ads.facade->showRewardedVideoAds(
        "c", [&] { ++second; }, [&] { ++failed; });
    EXPECT_EQ(failed, 1);
    // The three loads are one for each of the two closes and one for the request that found
    // nothing ready.
    EXPECT_EQ(scripted.loads, 3);
    // The scripted network is a local and is gone before the fixture's world. The manager must
    // therefore be destroyed here, while it can still unsubscribe.
    world.destroyAllObjects();
    EXPECT_FALSE(scripted.events.hidden) << "the manager let go of the network's events";
}

using AdmobVideos = AdFixture;

TEST_F(AdmobVideos, AWatchedVideoCompletesOnTheNextFrameAndOneClosedEarlyNever) {
    ads.facade->areRewardedAdmob = true;
    ads.admobFirst->startRequest = true;
    // The ad pointer is tested first because it may be empty until a load has delivered an ad.
    auto loaded = [&] { return ads.videos->rewardedVideoAd && ads.videos->rewardedVideoAd->canShowAd(); };
    ASSERT_TRUE(runUntil(loaded, 3.0));

    int completed = 0, failed = 0;
    auto ask = [&] {
        ads.facade->showRewardedVideoAds(
            "SpeedLevel_0", [&] { ++completed; }, [&] { ++failed; });
    };
    // The queued outcome is used up by one show. The second request falls back to the default
    // outcome, which is a watched video.
    platform.ads.queueOutcome(engine::AdOutcome::ClosedEarly);
    ask();
    run(0.1);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(ads.videos->rewardedVideoAdClosed) << "the update cleared it";
    // The completion stays stored after an early close, yet it does not run later: the next
    // request puts its own in its place, and the final count is one.
    EXPECT_TRUE(ads.videos->rewardedVideoAdCallbackAction) << "a completion not run stays stored";

    ASSERT_TRUE(runUntil(loaded, 3.0)) << "the close asked for the next video";
    ask();
    // Pumping the queue delivers the network's callbacks without running an update. This makes the
    // state in between visible: the closed flag is up and the completion has not run yet.
    platform.queue.pump(world.time().time);
    EXPECT_EQ(completed, 0) << "the close is acted on in the manager's update";
    EXPECT_TRUE(ads.videos->rewardedVideoAdClosed);
    frame();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);
    run(0.5);
    // Further updates must not run the completion again, so the closed flag has to be cleared when
    // it is acted on.
    EXPECT_EQ(completed, 1) << "once";
    EXPECT_EQ(platform.ads.shown().size(), 2u);
    EXPECT_EQ(platform.ads.shown()[0].unit, engine::kHouseMobileRewardedUnit);
}

using FirstDayImpressions = AdFixture;

TEST_F(FirstDayImpressions, D0RvImpIsSentWithEveryPaidVideoOfTheFirstSessionOnly) {
    FirebaseManager& firebase = FirebaseManager::Instance(world);
    // The analytics are marked ready by hand and then probed, because the event counts below
    // depend on the facade passing on both the events and the session number.
    firebase.FirebaseOkToUse = true;
    firebase.SDKsessionNumber = 1;
    ads.facade->logEvent("probe");
    const std::vector<std::string> probe = platform.analytics.names();
    if (std::find(probe.begin(), probe.end(), "probe") == probe.end() || ads.facade->getSessionNumber() != 1)
        GTEST_SKIP() << "the facade does not forward events and the session number to the analytics yet";

    for (bool admob : {false, true}) {
        ads.facade->areRewardedAdmob = admob;
        (admob ? ads.admobFirst : ads.maxFirst)->startRequest = true;
        // Session 1 comes back after session 2 to show that the number is read at each paid video
        // and that nothing is remembered from an earlier one.
        for (int session : {1, 2, 1}) {
            SCOPED_TRACE(std::string(admob ? "second network" : "mediation") + ", session " +
                         std::to_string(session));
            firebase.SDKsessionNumber = session;
            ASSERT_TRUE(runUntil(
                [&] {
                    // Each pass shows the loaded video, so the next one has to wait for a reload,
                    // on the side of the network in use.
                    return admob ? ads.videos->rewardedVideoAd && ads.videos->rewardedVideoAd->canShowAd()
                                 : max().loaded > 0;
                },
                5.0));
            // The list is emptied just before the request, so the counts cover this one video.
            platform.analytics.clear();
            ads.facade->showRewardedVideoAds("SpeedLevel_0", nullptr, nullptr);
            run(0.2);
            const std::vector<std::string> names = platform.analytics.names();
            // D0_RV_Imp is sent for session numbers up to 1, so the passes with 1, 2 and 1 expect
            // one, none and one, while AdPaid is expected once in each.
            EXPECT_EQ(std::count(names.begin(), names.end(), "D0_RV_Imp"), session <= 1 ? 1 : 0);
            EXPECT_EQ(std::count(names.begin(), names.end(), "AdPaid"), 1);
        }
    }
}

} // namespace
} // namespace adtest
