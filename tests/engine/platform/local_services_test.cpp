// The desktop backends of the dependency check, the second analytics service,
// attribution and push messaging: answers through the service queue after
// their delays (the window's dependency check from a worker thread).
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/local_attribution.h"
#include "engine/platform/local_dependency_checks.h"
#include "engine/platform/local_game_analytics.h"
#include "engine/platform/service_queue.h"
#include "tests/engine/platform/platform_temp_dir.h"

namespace {

using engine::DependencyStatus;

// Couples the queue to a hand-driven time in seconds. One wait moves now forward and pumps once,
// so nothing is answered between waits and no test sleeps. A wait of 5.0 is a single pump, not
// many small ones.
struct QueueClock {
    engine::ServiceQueue queue;
    double now = 0.0;
    void wait(double seconds) {
        now += seconds;
        queue.pump(now);
    }
};

TEST(QueuedDependencyCheck, AnswersAsToldAfterItsDelay) {
    QueueClock t;
    engine::QueuedDependencyCheck check(t.queue);
    std::vector<DependencyStatus> answers;
    // The callback appends instead of overwriting, so a second answer to one request would show up
    // as an extra entry.
    check.checkAndFixDependencies([&](DependencyStatus s) { answers.push_back(s); });
    EXPECT_TRUE(answers.empty()) << "never inside the call";
    t.wait(0.25);
    EXPECT_EQ(answers, (std::vector<DependencyStatus>{DependencyStatus::Available}));

    // A delay counts from the time of the last pump, not from zero. Asked at 0.25 with a delay of
    // 2.0, the answer is due at 2.25: the wait of 1.9 reaches only 2.15 and the list still holds
    // one answer, then 0.1 more brings the second.
    check.answerWith(DependencyStatus::UnavailableMissing, 2.0);
    check.checkAndFixDependencies([&](DependencyStatus s) { answers.push_back(s); });
    t.wait(1.9);
    EXPECT_EQ(answers.size(), 1u);
    t.wait(0.1);
    EXPECT_EQ(answers.back(), DependencyStatus::UnavailableMissing);
    EXPECT_EQ(check.checks(), 2);
    EXPECT_EQ(engine::dependencyStatusName(answers.back()), "UnavailableMissing");
}

TEST(ThreadedDependencyCheck, AnswersOnAWorkerThreadThatTheBackendWaitsFor) {
    std::promise<void> release;
    // A shared_future can be copied, so the lambda that captures it by value stays copyable, which
    // a plain future would prevent.
    std::shared_future<void> released = release.get_future().share();
    // Atomic because the test thread reads it while the worker may still be running. The thread id
    // beside it is a plain variable: the worker writes it before the flag, and the test reads it
    // after the backend has ended. Both live outside the inner scope, so they outlast the worker.
    std::atomic<bool> answered{false};
    std::thread::id answeredOn;
    {
        engine::ThreadedDependencyCheck check([released] {
            released.wait(); // the check takes as long as the test says
            return DependencyStatus::UnavailableUpdating;
        });
        check.checkAndFixDependencies([&](DependencyStatus s) {
            EXPECT_EQ(s, DependencyStatus::UnavailableUpdating);
            answeredOn = std::this_thread::get_id();
            answered = true;
        });
        // EXPECT and not ASSERT matters here. An early return would destroy the backend before the
        // promise is set, and its end would wait for a worker that is still blocked on that
        // promise.
        EXPECT_FALSE(answered) << "still checking";
        release.set_value();
    } // the backend's end waits for its worker
    EXPECT_TRUE(answered);
    EXPECT_NE(answeredOn, std::this_thread::get_id());
}

TEST(LocalGameAnalytics, StartsAfterItsDelayAndDeliversItsValuesOnlyOnceStarted) {
    platformtest::TempDir dir;
    const auto values = dir.path / "remote_values.json";
    // BgSound differs between the two sections, so reading "1" later proves which one was used.
    // Level is a JSON number and comes back as the text "3".
    platformtest::writeFile(values,
                            R"({"firebase": {"BgSound": "9"}, "bytebrew": {"BgSound": "1", "Level": 3}})");
    QueueClock t;
    engine::LocalGameAnalytics byteBrew(t.queue,
                                        {.valuesFile = values, .startDelay = 0.5, .valuesDelay = 0.5});

    int updates = 0;
    // Subscribed before initialize, and the five seconds that follow change nothing. The delays
    // count from initialize at 5.0: started at 5.5, values delivered at 6.0.
    byteBrew.remoteConfigsUpdated([&] { ++updates; });
    t.wait(5.0);
    EXPECT_EQ(updates, 0) << "a service that never started delivers nothing";
    // Until the values are delivered a key reads as the caller's default, although the file
    // already holds "1".
    EXPECT_EQ(byteBrew.retrieveRemoteConfigValue("BgSound", "0"), "0");

    byteBrew.initialize();
    EXPECT_FALSE(byteBrew.isInitialized());
    t.wait(0.5);
    EXPECT_TRUE(byteBrew.isInitialized());
    t.wait(0.4);
    EXPECT_EQ(updates, 0);
    t.wait(0.1);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(byteBrew.retrieveRemoteConfigValue("BgSound", "0"), "1") << "its own section";
    EXPECT_EQ(byteBrew.retrieveRemoteConfigValue("Level", "0"), "3");
    EXPECT_EQ(byteBrew.retrieveRemoteConfigValue("Missing", "fallback"), "fallback");

    // Subscribing after the values have arrived still earns a callback, again after the values
    // delay. The returned id withdraws one that is still waiting, so of these two only the second
    // runs and updates goes from 1 to 2. The first subscriber from the top of the test is not
    // called again.
    const int cancelled = byteBrew.remoteConfigsUpdated([&] { ADD_FAILURE() << "cancelled"; });
    byteBrew.remoteConfigsUpdated([&] { ++updates; });
    byteBrew.cancelRemoteConfigsUpdated(cancelled);
    t.wait(0.5);
    EXPECT_EQ(updates, 2);
    t.wait(10.0);
    EXPECT_EQ(updates, 2) << "each callback runs once";
    // Calls are counted even when the service has already started.
    byteBrew.initialize();
    EXPECT_EQ(byteBrew.initializeCalls(), 2);
}

TEST(LocalGameAnalytics, ABadSectionIsToldByFileAndKeyAndItsValuesReadAsTheirDefaults) {
    platformtest::TempDir dir;
    const auto values = dir.path / "remote_values.json";
    // An array stands where a single value belongs, so the section parses as JSON but the key
    // cannot be read.
    platformtest::writeFile(values, R"({"bytebrew": {"BgSound": ["1"]}})");
    QueueClock t;
    engine::LocalGameAnalytics byteBrew(t.queue, {.valuesFile = values});
    byteBrew.initialize();
    int updates = 0;
    byteBrew.remoteConfigsUpdated([&] { ++updates; });
    // Capturing begins before the waits because the error is logged while the values are being
    // loaded, ahead of the first read of a key.
    platformtest::LogLines log;
    t.wait(0.5); // started
    t.wait(0.5);
    EXPECT_EQ(updates, 1) << "the update still comes";
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(values.string()), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find("\"BgSound\""), std::string::npos) << log.errors[0];
    EXPECT_EQ(byteBrew.retrieveRemoteConfigValue("BgSound", "0"), "0");
}

// Neither initialize nor wait is called: events are recorded inside the call itself and do not
// pass through the queue's delays.
TEST(LocalGameAnalytics, KeepsEveryKindOfEventAlsoBeforeItHasStarted) {
    QueueClock t;
    engine::LocalGameAnalytics byteBrew(t.queue);
    byteBrew.newCustomEvent("PurchasedWithCoins",
                            {{"UpgradeType", "Speed"}, {"Mode", "Player"}, {"Level", "2"}});
    byteBrew.newCustomEvent("D0_RV_Imp");
    byteBrew.newProgressionEvent(engine::ProgressionType::Completed, "TutorialLevel", "1");
    byteBrew.trackRewardAdEvent("SpeedLevel_0", "DefaultAdmobRVID", "Admob");
    // Custom events keep their own names, while progression and ad events go under a fixed name
    // with their details in the parameters. ASSERT guards the indexing up to e[3] below.
    ASSERT_EQ(byteBrew.names(),
              (std::vector<std::string>{"PurchasedWithCoins", "D0_RV_Imp", "progression", "ad"}));
    const auto& e = byteBrew.events();
    EXPECT_EQ(e[0].text("Level"), "2");
    EXPECT_TRUE(e[1].params.empty());
    // The enum value is stored as its name in text, and the two strings after it become
    // environment and level details.
    EXPECT_EQ(e[2].text("type"), "Completed");
    EXPECT_EQ(e[2].text("environment"), "TutorialLevel");
    EXPECT_EQ(e[3].text("type"), "Reward");
    EXPECT_EQ(e[3].text("location"), "SpeedLevel_0");
    EXPECT_EQ(e[3].text("adId"), "DefaultAdmobRVID");
    EXPECT_EQ(e[3].text("provider"), "Admob");
}

TEST(LocalAttribution, AnswersItsStartWithAStatusCodeToEverySubscriberStillThere) {
    QueueClock t;
    engine::LocalAttribution appsFlyer(t.queue);
    std::vector<int> first, second;
    appsFlyer.onRequestResponse([&](int code) { first.push_back(code); });
    // The id is kept so that this subscriber can leave after startSDK but before the answer is
    // due. Its empty list shows that subscribers are looked up when the answer arrives, not when
    // the start is asked.
    const int leaving = appsFlyer.onRequestResponse([&](int code) { second.push_back(code); });
    appsFlyer.setIsDebug(true);
    appsFlyer.initSDK("devkey", "id123");
    appsFlyer.startSDK();
    appsFlyer.removeRequestResponse(leaving);
    EXPECT_TRUE(first.empty());
    t.wait(0.5);
    EXPECT_EQ(first, (std::vector<int>{200}));
    EXPECT_TRUE(second.empty());

    // A new code applies to later starts. The same subscriber hears both answers, 200 and then
    // 403, so a subscription here lasts until it is removed, unlike the analytics callbacks that
    // run once.
    appsFlyer.answerWith(403);
    appsFlyer.startSDK();
    t.wait(0.5);
    EXPECT_EQ(first, (std::vector<int>{200, 403}));
    // Only the starts are recorded as events. The key, the app id and the debug flag set earlier
    // travel as parameters of the start event.
    ASSERT_EQ(appsFlyer.names(), (std::vector<std::string>{"start", "start"}));
    EXPECT_EQ(appsFlyer.events()[0].text("devKey"), "devkey");
    EXPECT_EQ(appsFlyer.events()[0].text("appId"), "id123");
    EXPECT_EQ(appsFlyer.events()[0].text("debug"), "true");
    EXPECT_EQ(appsFlyer.subscribers(), 1u);
}

TEST(DesktopPushMessaging, NeverReceivesAToken) {
    engine::DesktopPushMessaging push;
    // The failure inside the callback turns any delivery into a failed test.
    push.onTokenReceived([](std::string_view) { ADD_FAILURE() << "a desktop has no push service"; });
    push.removeTokenReceived(0);
}

} // namespace
