// The outside services' interfaces: what an absent service reads as, and the
// local backends tests and headless runs use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/platform_services.h"

namespace {

// A default PlatformServices has no backends, and orNull turns each missing pointer into a
// reference to a backend that does nothing. Callers can then use a service without testing for
// null, and learn of its absence through the ordinary failure answers.
TEST(OutsideServices, AnAbsentServiceReadsAsItsNullBackend) {
    const engine::PlatformServices none;

    engine::MobileAds& videos = engine::orNull(none.mobileAds);
    // Ad and error are counted apart, so the test shows that exactly one of the two arrives:
    // failed becomes 1 and completed stays 0.
    int completed = 0, failed = 0;
    videos.loadRewarded("SpeedLevel_0",
                        [&](std::shared_ptr<engine::FullScreenAd> ad, const engine::AdError* error) {
                            if (ad) ++completed;
                            if (error) ++failed;
                        });
    EXPECT_EQ(failed, 1) << "fails at once, inside the call";
    EXPECT_EQ(completed, 0);
    videos.loadRewarded("SpeedLevel_0", nullptr); // no callback: nothing to run
    EXPECT_FALSE(engine::orNull(none.mediationAds).isRewardedAdReady("SpeedLevel_0"));

    // Remote configuration: nothing registered, fetched or activated; every
    // key reads as the empty static value (the callers' defaults are theirs).
    engine::RemoteConfig& remote = engine::orNull(none.remoteConfig);
    for (const char* key : {"SDKmaxWaitToShowOpenAd", "SDKEnableInAppReview", "x", "BgSound"}) {
        const engine::RemoteConfigValue value = remote.value(key);
        // The source tells an unknown key from one that was fetched or given a default, which the
        // text alone could not.
        EXPECT_EQ(value.source, engine::RemoteConfigValue::Source::Static) << key;
        EXPECT_EQ(value.text, "") << key;
    }
    int fetches = 0;
    // One callback serves setDefaults, fetch and activate. No queue is pumped here, so a count of
    // 3 means that each ran it before returning.
    const auto fails = [&](bool ok, std::string_view error) {
        EXPECT_FALSE(ok);
        EXPECT_FALSE(error.empty()) << "the log can say why";
        ++fetches;
    };
    remote.setDefaults({{"SDKmaxWaitToShowOpenAd", int64_t{7}}}, fails);
    remote.fetch(std::chrono::hours(12), fails);
    remote.activate(fails);
    EXPECT_EQ(fetches, 3) << "each answers at once";
    // The default of 7 handed over above was refused, not stored, so the key still has the static
    // source.
    EXPECT_EQ(remote.value("SDKmaxWaitToShowOpenAd").source, engine::RemoteConfigValue::Source::Static);

    // Starts on a different value from the expected one, so Unknown can only have come from the
    // callback. The prepared flag further down starts as true for the same reason.
    engine::ConsentAnswer answer = engine::ConsentAnswer::Refused;
    std::string message;
    engine::orNull(none.consent).request(false, [&](engine::ConsentAnswer a, std::string_view m) {
        answer = a;
        message = m;
    });
    EXPECT_EQ(answer, engine::ConsentAnswer::Unknown) << "the services then start with their defaults";
    EXPECT_FALSE(message.empty()) << "and the log can say why";

    engine::InAppReview& review = engine::orNull(none.review);
    bool prepared = true;
    review.prepare([&](bool ok, std::string_view) { prepared = ok; });
    EXPECT_FALSE(prepared);
    // The refusal is told by the return value alone; the callback must not run.
    EXPECT_FALSE(review.launch([](bool, std::string_view) { FAIL() << "nothing to launch"; }));

    engine::Notifications& notes = engine::orNull(none.notifications);
    notes.requestPermission();
    notes.registerChannel({"DailyNotification", "DailyNotificationCH", "Generic notifications"});
    // Cancelling and scheduling report success though nothing is kept, so a game without
    // notifications does not take an error path.
    EXPECT_TRUE(notes.cancelAll());
    EXPECT_TRUE(notes.schedule({.id = 1234, .channel = "DailyNotification"}));

    EXPECT_TRUE(engine::orNull(none.connectivity).isOnline()) << "no lost connection is reported";
}

// Addresses are compared, not values: orNull must hand back the very object the platform owns, so
// that what a test sets on the platform's member is what the game sees through the services.
TEST(OutsideServices, APresentServiceIsUsedAsItIs) {
    engine::LocalPlatform platform;
    const engine::PlatformServices& s = platform.services();
    EXPECT_EQ(&engine::orNull(s.remoteConfig), &platform.remoteConfig);
    EXPECT_EQ(&engine::orNull(s.dependencyCheck), &platform.dependencyCheck);
    EXPECT_EQ(&engine::orNull(s.gameAnalytics), &platform.gameAnalytics);
    EXPECT_EQ(&engine::orNull(s.attribution), &platform.attribution);
    EXPECT_EQ(&engine::orNull(s.pushMessaging), &platform.pushMessaging);
    // Both ad interfaces come from the one ads object of the platform.
    EXPECT_EQ(&engine::orNull(s.mediationAds), &platform.ads.mediation());
    EXPECT_EQ(&engine::orNull(s.mobileAds), &platform.ads.mobile());
    // The queue is compared as a plain pointer, without orNull.
    EXPECT_EQ(s.serviceQueue, &platform.queue);
    EXPECT_EQ(&engine::orNull(s.consent), &platform.consent);
    EXPECT_EQ(&engine::orNull(s.review), &platform.review);
    EXPECT_EQ(&engine::orNull(s.notifications), &platform.notifications);
    EXPECT_EQ(&engine::orNull(s.connectivity), &platform.connectivity);
}

TEST(LocalConsentAndReview, AnswerAsToldAndAReviewLaunchesOncePerPreparation) {
    engine::LocalConsent consent;
    engine::ConsentAnswer answer = engine::ConsentAnswer::Unknown;
    // Allowed is the answer until answerWith says otherwise, and it arrives inside the call, so no
    // queue or wait is needed.
    consent.request(true, [&](engine::ConsentAnswer a, std::string_view) { answer = a; });
    EXPECT_EQ(answer, engine::ConsentAnswer::Allowed);
    EXPECT_TRUE(consent.lastUnderAge());
    consent.answerWith(engine::ConsentAnswer::Refused);
    consent.request(false, [&](engine::ConsentAnswer a, std::string_view) { answer = a; });
    EXPECT_EQ(answer, engine::ConsentAnswer::Refused);
    EXPECT_EQ(consent.requests(), 2);

    engine::LocalInAppReview review;
    // A launch with nothing prepared is refused and not counted. Of the three launches tried in
    // this test only the middle one goes through, which is why launches() ends at 1.
    EXPECT_FALSE(review.launch(nullptr)) << "not prepared";
    bool prepared = false;
    review.prepare([&](bool ok, std::string_view) { prepared = ok; });
    // ASSERT, because the launch below depends on a successful preparation. It also leaves the
    // flag true, so the false expected after failWith must come from the new callback.
    ASSERT_TRUE(prepared);
    bool shown = false;
    EXPECT_TRUE(review.launch([&](bool ok, std::string_view) { shown = ok; }));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(review.launch(nullptr)) << "a preparation is used once";
    EXPECT_EQ(review.launches(), 1);

    review.failWith("store unreachable");
    std::string error;
    review.prepare([&](bool ok, std::string_view e) {
        prepared = ok;
        error = e;
    });
    EXPECT_FALSE(prepared);
    EXPECT_EQ(error, "store unreachable");
}

// Scheduling an id that is already pending drops the old entry and appends the new one. From 1234,
// 7 and again 1234 the list becomes 7, 1234, with the text and interval of the last call.
TEST(StoredNotifications, KeepWhatWasAskedAndReplaceANotificationBySameId) {
    engine::StoredNotifications notes;
    notes.requestPermission();
    notes.registerChannel({"DailyNotification", "DailyNotificationCH", "Generic notifications"});
    const auto now = std::chrono::system_clock::now();
    notes.schedule({.id = 1234, .channel = "DailyNotification", .text = "first", .firstFire = now});
    notes.schedule({.id = 7, .channel = "DailyNotification", .text = "other", .firstFire = now});
    notes.schedule({.id = 1234,
                    .channel = "DailyNotification",
                    .text = "again",
                    .firstFire = now + std::chrono::hours(24),
                    .repeatEvery = std::chrono::hours(24)});
    EXPECT_TRUE(notes.permissionRequested());
    ASSERT_EQ(notes.channels().size(), 1u);
    // The name is the second field of the channel, after its id.
    EXPECT_EQ(notes.channels()[0].name, "DailyNotificationCH");
    ASSERT_EQ(notes.pending().size(), 2u);
    EXPECT_EQ(notes.pending()[0].id, 7);
    EXPECT_EQ(notes.pending()[1].text, "again");
    EXPECT_EQ(notes.pending()[1].repeatEvery, std::chrono::hours(24));
    EXPECT_TRUE(notes.cancelAll());
    EXPECT_TRUE(notes.pending().empty());
    // Counts calls to cancelAll, not the notifications removed: two were pending, yet the count is
    // 1.
    EXPECT_EQ(notes.cancels(), 1);
}

} // namespace
