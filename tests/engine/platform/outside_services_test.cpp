// The outside services' interfaces: what an absent service reads as, and the
// local backends tests and headless runs use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/platform_services.h"

namespace {

TEST(OutsideServices, AnAbsentServiceReadsAsItsNullBackend) {
    const engine::PlatformServices none;

    engine::MobileAds& videos = engine::orNull(none.mobileAds);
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

    engine::RemoteValues& remote = engine::orNull(none.remoteValues);
    EXPECT_EQ(remote.getInt("SDKmaxWaitToShowOpenAd", 7), 7);
    EXPECT_TRUE(remote.getBool("SDKEnableInAppReview", true));
    EXPECT_EQ(remote.getDouble("x", 0.5), 0.5);
    EXPECT_EQ(remote.getString("BgSound", "0"), "0");
    int fetches = 0;
    remote.fetch([&](bool ok) {
        EXPECT_FALSE(ok);
        ++fetches;
    });
    EXPECT_EQ(fetches, 1);
    EXPECT_FALSE(remote.fetched());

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
    EXPECT_FALSE(review.launch([](bool, std::string_view) { FAIL() << "nothing to launch"; }));

    engine::Notifications& notes = engine::orNull(none.notifications);
    notes.requestPermission();
    notes.registerChannel({"DailyNotification", "DailyNotificationCH", "Generic notifications"});
    EXPECT_TRUE(notes.cancelAll());
    EXPECT_TRUE(notes.schedule({.id = 1234, .channel = "DailyNotification"}));

    EXPECT_TRUE(engine::orNull(none.connectivity).isOnline()) << "no lost connection is reported";
}

TEST(OutsideServices, APresentServiceIsUsedAsItIs) {
    engine::LocalPlatform platform;
    const engine::PlatformServices& s = platform.services();
    EXPECT_EQ(&engine::orNull(s.mediationAds), &platform.ads.mediation());
    EXPECT_EQ(&engine::orNull(s.mobileAds), &platform.ads.mobile());
    EXPECT_EQ(&engine::orNull(s.remoteValues), &platform.remoteValues);
    EXPECT_EQ(&engine::orNull(s.consent), &platform.consent);
    EXPECT_EQ(&engine::orNull(s.review), &platform.review);
    EXPECT_EQ(&engine::orNull(s.notifications), &platform.notifications);
    EXPECT_EQ(&engine::orNull(s.connectivity), &platform.connectivity);
}

TEST(LocalRemoteValues, ReadsTheirTextByKindAfterAFetchAndTheDefaultOtherwise) {
    engine::LocalRemoteValues remote;
    remote.set("n", "42");
    remote.set("on", "true");
    remote.set("one", "1");
    remote.set("d", "2.5");
    remote.set("word", "hello");
    EXPECT_EQ(remote.getInt("n", -1), -1) << "nothing before the fetch";
    EXPECT_EQ(remote.getString("word", "x"), "x");

    remote.failFetches(true);
    bool answer = true;
    remote.fetch([&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer);
    EXPECT_FALSE(remote.fetched());

    remote.failFetches(false);
    remote.fetch([&](bool ok) { answer = ok; });
    EXPECT_TRUE(answer);
    ASSERT_TRUE(remote.fetched());
    EXPECT_EQ(remote.getInt("n", -1), 42);
    EXPECT_EQ(remote.getInt("d", -1), -1) << "not a whole number";
    EXPECT_EQ(remote.getInt("word", -1), -1);
    EXPECT_EQ(remote.getInt("missing", -1), -1);
    EXPECT_TRUE(remote.getBool("on", false));
    EXPECT_TRUE(remote.getBool("one", false));
    EXPECT_FALSE(remote.getBool("word", false));
    EXPECT_DOUBLE_EQ(remote.getDouble("d", 0.0), 2.5);
    EXPECT_DOUBLE_EQ(remote.getDouble("n", 0.0), 42.0);
    EXPECT_DOUBLE_EQ(remote.getDouble("word", 0.25), 0.25);
    EXPECT_EQ(remote.getString("word", "x"), "hello");
}

TEST(LocalConsentAndReview, AnswerAsToldAndAReviewLaunchesOncePerPreparation) {
    engine::LocalConsent consent;
    engine::ConsentAnswer answer = engine::ConsentAnswer::Unknown;
    consent.request(true, [&](engine::ConsentAnswer a, std::string_view) { answer = a; });
    EXPECT_EQ(answer, engine::ConsentAnswer::Allowed);
    EXPECT_TRUE(consent.lastUnderAge());
    consent.answerWith(engine::ConsentAnswer::Refused);
    consent.request(false, [&](engine::ConsentAnswer a, std::string_view) { answer = a; });
    EXPECT_EQ(answer, engine::ConsentAnswer::Refused);
    EXPECT_EQ(consent.requests(), 2);

    engine::LocalInAppReview review;
    EXPECT_FALSE(review.launch(nullptr)) << "not prepared";
    bool prepared = false;
    review.prepare([&](bool ok, std::string_view) { prepared = ok; });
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
    EXPECT_EQ(notes.channels()[0].name, "DailyNotificationCH");
    ASSERT_EQ(notes.pending().size(), 2u);
    EXPECT_EQ(notes.pending()[0].id, 7);
    EXPECT_EQ(notes.pending()[1].text, "again");
    EXPECT_EQ(notes.pending()[1].repeatEvery, std::chrono::hours(24));
    EXPECT_TRUE(notes.cancelAll());
    EXPECT_TRUE(notes.pending().empty());
    EXPECT_EQ(notes.cancels(), 1);
}

} // namespace
