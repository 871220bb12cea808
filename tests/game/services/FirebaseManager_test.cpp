// FirebaseManager: the session count, the start-up chain from the dependency
// check to the fetch completion, the remote getters, and the events it sends
// to the two analytics services.
#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/local_dependency_checks.h"
#include "game/services/SetFirebaseDefaults.h"
#include "tests/engine/platform/platform_temp_dir.h"
#include "tests/game/presentation/log_capture.h"
#include "tests/game/services/services_fixture.h"

namespace {

using servicestest::ServicesTest;
using Names = std::vector<std::string>;
using Param = std::pair<std::string, engine::AnalyticsEvent::Value>;

// Keeps the stored order and any repeated names, which a map would lose: the ad events carry
// "LevelNo" twice.
std::vector<std::string> paramNames(const engine::AnalyticsEvent& e) {
    std::vector<std::string> out;
    for (const auto& [name, value] : e.params)
        out.push_back(name);
    return out;
}

// InitializeFirebase reads the stored count, adds one and writes it back: 0 becomes 1 on the first
// start, and 1 becomes 2 on the next. The field itself begins at 0 in each new game; the store is
// what carries the count over.
TEST_F(ServicesTest, TheSessionCountIsOneOnAFirstStartAndRisesOncePerStart) {
    open();
    EXPECT_EQ(firebase().SDKsessionNumber, 0);
    startServices();
    EXPECT_EQ(firebase().SDKsessionNumber, 1);
    EXPECT_EQ(store.getInt("SDKsessionNumber"), 1);
    EXPECT_EQ(store.commitsWith("SDKsessionNumber").size(), 1u) << "written back at once";

    open(); // the next start of the program
    EXPECT_EQ(firebase().SDKsessionNumber, 0) << "a new game's manager";
    // Checked with no time passing, so the count does not depend on the dependency check's answer.
    firebase().InitializeFirebase();
    EXPECT_EQ(firebase().SDKsessionNumber, 2);
    EXPECT_EQ(store.getInt("SDKsessionNumber"), 2);
}

// The getters have two modes. Until the manager is ready they return the caller's default;
// afterwards the remote configuration alone decides, and the argument is ignored. The defaults
// passed here differ from the registered 7, so each result shows which mode gave it.
TEST_F(ServicesTest, ARemoteLongReadsTheCallersDefaultBeforeReadyAndTheRegisteredOneAfter) {
    open();
    FirebaseManager& fm = firebase();
    EXPECT_EQ(fm.getRemoteLong("SDKmaxWaitToShowOpenAd", 99), 99);
    fm.InitializeFirebase();
    EXPECT_EQ(fm.getRemoteLong("SDKmaxWaitToShowOpenAd", 99), 99) << "the dependency check has not answered";
    EXPECT_TRUE(fm.getRemoteValuebool("SDKEnableLogs", true));
    EXPECT_DOUBLE_EQ(fm.getValueDouble("SDKmaxWaitToShowOpenAd", 2.5), 2.5);
    EXPECT_EQ(fm.getValueString("SDKmaxWaitToShowOpenAd", "x"), "x");

    seconds(3.0); // fetched: the server has no value for it
    ASSERT_TRUE(fm.isFirebaseOkToUse());
    EXPECT_EQ(fm.getRemoteLong("SDKmaxWaitToShowOpenAd", 99), 7);
    EXPECT_EQ(facade->maxWaitToShowOpenAd, 7.0f) << "copied into the splash wait";
    // One registered value read through different getters: 7 as a long, 7.0 as a double and "7" as
    // a string.
    EXPECT_DOUBLE_EQ(fm.getValueDouble("SDKmaxWaitToShowOpenAd", 2.5), 7.0);
    EXPECT_EQ(fm.getValueString("SDKmaxWaitToShowOpenAd", "x"), "7");
    // Ready, the caller's default is not consulted, also for an unknown key.
    EXPECT_EQ(fm.getRemoteLong("NoSuchKey", 99), 0);
    // An unknown key gives the type's zero value once ready, so false comes back although the
    // caller passed true.
    EXPECT_TRUE(fm.getRemoteValuebool("SDKEnableLogs", false));
    EXPECT_FALSE(fm.getRemoteValuebool("NoSuchKey", true));
    EXPECT_EQ(fm.getValueString("NoSuchKey", "x"), "");
}

// Follows one start through its stages: the check answers, the defaults are registered, the fetch
// completes, the values are copied to the facade, the game's hook runs, and then the other
// services and the ads start. The two hooks record what they see, which proves the order.
TEST_F(ServicesTest, TheStartUpChainRegistersTheDefaultsInOrderAndCompletesTheFetchInOrder) {
    platformtest::TempDir dir;
    platformtest::writeFile(
        dir.path / "remote_values.json",
        R"({"firebase": {"SDKTestMode": true, "isRVInterAdmob": true, "UserReviewLevelNo": 9,
                                             "SDKareRewardedAdmob": true, "SDKEnableLogs": false}})");
    // Runs on the platform's queue, so its answers come as test time passes.
    engine::LocalRemoteConfig server(platform.queue,
                                     {.valuesFile = dir.path / "remote_values.json", .cacheFile = {}});
    // Has to be set before open(), which builds the game on these services.
    services.remoteConfig = &server;
    open();
    // A recognisable unit, so the later check can see that test mode replaced it.
    facade->AdmobRVideoID = "scene-video-unit";

    FirebaseManager& fm = firebase();
    std::vector<std::string> seenDefaults;
    // The hook gets the list with the facade's entries already in it and may add its own before
    // the registration. Reading comes first: appending inside the loop could invalidate its
    // references.
    fm.customRemoteValuesFuntion = [&](FirebaseManager::Defaults& defaults) {
        for (const auto& [key, value] : defaults)
            seenDefaults.push_back(key);
        defaults.emplace_back("Var1", int64_t{2});
    };
    struct AtHook {
        bool testMode, byteBrewAsked, adsAsked;
    };
    // Empty until the hook has run. The snapshot is taken inside the hook because both services
    // have started by the time the test could look.
    std::optional<AtHook> atHook;
    fm.setGameLogicRemoteValuesFuntion = [&] {
        atHook = AtHook{facade->isTestModeEnabled, platform.gameAnalytics.initializeCalls() > 0,
                        starter->startRequest.load()};
    };

    fm.InitializeFirebase();
    EXPECT_FALSE(fm.isFirebaseOkToUse());
    // Enough for the check but not for the fetch. Ready therefore means that the defaults can be
    // read, not that server values have arrived.
    seconds(0.3); // the dependency check has answered, the defaults are registered
    EXPECT_TRUE(fm.isFirebaseOkToUse());
    EXPECT_EQ(seenDefaults, (Names{"SDKEnableLogs", "SDKTestMode", "SDKEnableQualityControl",
                                   "SDKEnableInAppReview", "SDKEnableFirebaseLogs", "SDKmaxWaitToShowOpenAd",
                                   "UserReviewLevelNo", "SDKisBannerAdmob", "SDKisOpenAdsAdmob",
                                   "SDKEnableForceUpdate", "SDKEnableNoInternetCheck",
                                   "SDKareIntertitialsAdmob", "SDKareRewardedAdmob", "isRVInterAdmob"}));
    EXPECT_EQ(fm.getRemoteLong("Var1", 0), 2) << "the hook's defaults are registered with the rest";
    EXPECT_FALSE(atHook) << "the fetch takes its time";
    EXPECT_FALSE(starter->startRequest);

    // Brings the total to 1.5 s, enough for the fetch to complete.
    seconds(1.2);
    ASSERT_TRUE(atHook) << "the fetch completed";
    EXPECT_TRUE(atHook->testMode) << "the values are copied before the hook runs";
    EXPECT_FALSE(atHook->byteBrewAsked) << "the other services start after the hook";
    EXPECT_FALSE(atHook->adsAsked);
    EXPECT_TRUE(facade->isTestModeEnabled);
    EXPECT_TRUE(facade->isRVInterAdmob);
    EXPECT_TRUE(facade->areRewardedAdmob);
    // The server's false wins over the registered default.
    EXPECT_FALSE(facade->EnableLogs);
    EXPECT_EQ(facade->UserReviewLevelNo, 9);
    // The server file has no such key, so this is the registered default of 7, while the review
    // level above is the server's 9.
    EXPECT_EQ(facade->maxWaitToShowOpenAd, 7.0f);
    EXPECT_EQ(facade->AdmobRVideoID, "ca-app-pub-3940256099942544/5224354917") << "test mode: the test units";
    EXPECT_EQ(facade->AdmobRVInterID, "ca-app-pub-3940256099942544/5354046379");
    EXPECT_EQ(platform.gameAnalytics.initializeCalls(), 1);
    EXPECT_TRUE(appsFlyer->AppsFlyerInit_Sent);
    // Stops the test here if the list is empty, since the next line reads its first element.
    ASSERT_FALSE(platform.attribution.events().empty());
    EXPECT_EQ(platform.attribution.events()[0].text("debug"), "true") << "attribution in test mode too";
    EXPECT_TRUE(starter->startRequest) << "the ad networks are asked to start";
}

TEST_F(ServicesTest, WithTestModeOffTheSceneAdUnitsStayAndTheDefaultsHoldWithoutServerValues) {
    open();
    facade->AdmobRVideoID = "scene-video-unit";
    // Has to be set before the start: the field's value is registered as the default, and with no
    // server value the same false is copied back into the field.
    facade->EnableLogs = false; // the scene's value is the default of "SDKEnableLogs"
    startServices();
    // Test mode is on until the values are copied; the registered false is what turns it off here.
    EXPECT_FALSE(facade->isTestModeEnabled) << "\"SDKTestMode\" registers false";
    EXPECT_EQ(facade->AdmobRVideoID, "scene-video-unit");
    EXPECT_FALSE(facade->EnableLogs);
    EXPECT_TRUE(facade->enableFirebaseLogs);
    EXPECT_FALSE(facade->isRVInterAdmob);
    EXPECT_EQ(facade->UserReviewLevelNo, 5);
    EXPECT_TRUE(starter->startRequest);
}

// A failed check takes a shorter way: no defaults, no fetch and no copying, but the ads and the
// other services still start. Fields that the copy would have changed keep their earlier values.
TEST_F(ServicesTest, AFailedDependencyCheckStartsTheAdsAndTheOtherServicesWithTestModeLeftOn) {
    platform.dependencyCheck.answerWith(engine::DependencyStatus::UnavailableMissing, 0.5);
    open();
    presentationtest::LogCapture log;
    startServices();
    FirebaseManager& fm = firebase();
    EXPECT_TRUE(log.mentions("Could not resolve all Firebase dependencies: UnavailableMissing"));
    EXPECT_TRUE(starter->startRequest) << "the ads start all the same";
    EXPECT_TRUE(facade->isTestModeEnabled) << "no remote values: test mode stays on";
    // The facade's own starting value; the registered 7 would have come with the copy that never
    // ran.
    EXPECT_EQ(facade->maxWaitToShowOpenAd, 10.0f);
    EXPECT_FALSE(fm.isFirebaseOkToUse());
    EXPECT_EQ(platform.gameAnalytics.initializeCalls(), 1);
    EXPECT_TRUE(appsFlyer->AppsFlyerInit_Sent);
    EXPECT_EQ(fm.getRemoteLong("SDKmaxWaitToShowOpenAd", 99), 99);

    // Firebase drops every event from now on; the second service takes them once started.
    fm.logEvent("GoodRatingGiven");
    // Events with an integer parameter go to Firebase alone, so with Firebase unavailable this one
    // is recorded nowhere.
    fm.logEventWithIntValueParameter("Level", "n", 3);
    EXPECT_TRUE(platform.analytics.events().empty());
    EXPECT_EQ(platform.gameAnalytics.names(), (Names{"GoodRatingGiven"}));
}

// The other services and the ads are started from the fetch completion, so without a fetch they
// stay off although the manager itself becomes ready. The 12 s leave far more time than a normal
// chain takes.
TEST_F(ServicesTest, WithRemoteValuesOffNothingAfterReadyRuns) {
    open();
    facade->GetValuesFromFirebase = false;
    startServices(12.0);
    EXPECT_TRUE(firebase().isFirebaseOkToUse());
    EXPECT_FALSE(starter->startRequest);
    EXPECT_EQ(platform.gameAnalytics.initializeCalls(), 0);
    EXPECT_FALSE(appsFlyer->AppsFlyerInit_Sent);
    EXPECT_FALSE(byteBrew->Fetched);
}

// The two failures differ. Without an activation the completion does not run and nothing further
// starts. After a failed fetch it does run, with whatever was activated last.
TEST_F(ServicesTest, AFailedActivationStopsTheChainAndAFailedFetchGoesOnWithTheLastActivatedValues) {
    platformtest::TempDir dir;
    platformtest::writeFile(dir.path / "remote_values.json", R"({"firebase": {"UserReviewLevelNo": 8}})");
    // Both servers below share these settings, and the cache file carries the values from the
    // first to the second.
    const engine::LocalRemoteConfig::Settings settings{.valuesFile = dir.path / "remote_values.json",
                                                       .cacheFile = dir.path / "state" / "cache.json"};
    {
        engine::LocalRemoteConfig server(platform.queue, settings);
        server.failActivations(true);
        services.remoteConfig = &server;
        open();
        {
            // Unhooked before the world it listens to goes.
            presentationtest::LogCapture log;
            startServices();
            EXPECT_FALSE(starter->startRequest) << "no fetch completion after a failed activation";
            EXPECT_EQ(platform.gameAnalytics.initializeCalls(), 0);
            // The 8 has been fetched but not activated, so the registered default of 5 still
            // holds.
            EXPECT_EQ(facade->UserReviewLevelNo, 5);
            EXPECT_TRUE(log.mentions("activated"));
        }
        // A later run activates what this one fetched.
        server.failActivations(false);
        // Activates the values already fetched, without another fetch; the short wait lets the
        // queue carry it out.
        server.activate({});
        seconds(0.1);
        // Ends the game before the server it uses goes out of scope.
        salon.reset();
    }
    engine::LocalRemoteConfig restarted(platform.queue, settings);
    // With fetches failing, the 8 cannot be read from the values file again, so it has to come
    // from the cache.
    restarted.failFetches(true);
    services.remoteConfig = &restarted;
    open();
    startServices();
    EXPECT_TRUE(starter->startRequest) << "the completion runs after a failed fetch";
    EXPECT_EQ(facade->UserReviewLevelNo, 8) << "the last activated values, kept across the restart";
}

// The check answers on a worker thread, but the manager may change state only in the main thread's
// update. A promise holds the worker back, so the test decides when the answer comes.
TEST_F(ServicesTest, TheWorkerThreadsAnswerIsActedOnByTheMainThreadsUpdate) {
    std::promise<void> release;
    // A shared future can be copied into the lambda; a plain one can only be moved.
    std::shared_future<void> released = release.get_future().share();
    // Held by pointer so that the test can destroy it midway and so wait for its worker.
    auto check = std::make_unique<engine::ThreadedDependencyCheck>([released] {
        released.wait();
        return engine::DependencyStatus::Available;
    });
    services.dependencyCheck = check.get();
    open();
    firebase().InitializeFirebase();
    seconds(0.5);
    EXPECT_FALSE(firebase().isFirebaseOkToUse()) << "still checking";
    // Has to come before the reset: the backend's end waits for the worker, and the worker waits
    // for this value, so the other order would hang.
    release.set_value();
    check.reset(); // the worker has answered once the backend is gone
    EXPECT_FALSE(firebase().isFirebaseOkToUse()) << "nothing happens off the main thread";
    seconds(0.1);
    EXPECT_TRUE(firebase().isFirebaseOkToUse());
    // The threaded check no longer exists, so the services must not keep pointing at it.
    services.dependencyCheck = &platform.dependencyCheck;
}

// A failed check leads straight to the ad start, so an answer that reached the new game would show
// in its start request. InitializeFirebase is not called for that game, which leaves the old
// answer as the one possible cause.
TEST_F(ServicesTest, AnAnswerArrivingAfterTheGameIsGoneTouchesNothing) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    engine::ThreadedDependencyCheck check([released] {
        released.wait();
        return engine::DependencyStatus::UnavailableOther;
    });
    services.dependencyCheck = &check;
    open();
    firebase().InitializeFirebase();
    platform.queue.post(5.0, [] {}); // something else still queued
    salon.reset();                   // the game ends while the check runs
    // Released after the reset, so the answer is sure to come when the first game is gone.
    release.set_value();
    open(); // the next game on the same platform
    services.dependencyCheck = &platform.dependencyCheck;
    // Runs past the entry queued for 5 s, so the queue has worked through what the old game left
    // behind.
    seconds(6.0);
    EXPECT_FALSE(starter->startRequest) << "the old game's answer reached nobody";
}

// Each service has its own readiness, and an event sent before it is lost for that service: the
// two early events are missing from both lists at the end.
TEST_F(ServicesTest, EventsGoToEachServiceOnlyOnceItIsReady) {
    open();
    FirebaseManager& fm = firebase();
    // At a normal start the facade sends "SDKInfo" before either service is ready.
    fm.logEventWithStringValueParameter("SDKInfo", "Version", "Orvanta_2_6");
    fm.logEvent("NoInternetConnection");
    EXPECT_TRUE(platform.analytics.events().empty());
    EXPECT_TRUE(platform.gameAnalytics.events().empty());

    startServices(); // Firebase ready; the second service started after its delay
    ASSERT_TRUE(platform.gameAnalytics.isInitialized());
    fm.logEvent("UserRatedInGame");
    fm.logEventWithStringValueParameter("SDKInfo", "Version", "");
    fm.logEventWithStringValueParameter("SDKInfo", "Version", "Orvanta_2_6");
    fm.logEventWithIntValueParameter("Level", "n", 3);
    // A parameter without a name is left out, but the event itself still goes out.
    fm.logEventWithIntValueParameter("Level", "", 3);
    EXPECT_EQ(platform.analytics.names(), (Names{"UserRatedInGame", "SDKInfo", "SDKInfo", "Level", "Level"}));
    const auto& firebaseEvents = platform.analytics.events();
    EXPECT_TRUE(firebaseEvents[1].params.empty()) << "an empty value: no parameter for Firebase";
    EXPECT_EQ(firebaseEvents[2].text("Version"), "Orvanta_2_6");
    EXPECT_EQ(firebaseEvents[3].number("n"), 3.0);
    EXPECT_TRUE(firebaseEvents[4].params.empty());

    // Five events were sent and three arrive here, because the two "Level" events have integer
    // parameters.
    EXPECT_EQ(platform.gameAnalytics.names(), (Names{"UserRatedInGame", "SDKInfo", "SDKInfo"}))
        << "the int events go to Firebase only";
    const auto& byteBrewEvents = platform.gameAnalytics.events();
    EXPECT_EQ(byteBrewEvents[1].text("Version"), "") << "ByteBrew gets the empty string";
    EXPECT_EQ(byteBrewEvents[2].text("Version"), "Orvanta_2_6");

    // Read at the time of sending, so it takes effect without a restart. It silences Firebase but
    // not the second service.
    facade->enableFirebaseLogs = false;
    // Forgets the earlier events, so the check below sees just those sent after the switch.
    platform.analytics.clear();
    fm.logEvent("GoodRatingGiven");
    fm.logLevelProgression(FirebaseManager::LevelStatus::LevelStart, FirebaseManager::LevelType::Boss, 4,
                           FirebaseManager::LevelFailReason::NotApplicable);
    fm.logMaxAdData(FirebaseManager::AdStatus::AdRequest, FirebaseManager::AdFormats::RewardedVideo, "",
                    nullptr);
    EXPECT_TRUE(platform.analytics.events().empty()) << "Firebase logs switched off";
    EXPECT_EQ(platform.gameAnalytics.names().back(), "GoodRatingGiven");
    EXPECT_EQ(fm.currentLevelNumber, 4) << "the level context is kept all the same";
}

// The level number and type are remembered from the last progression call and added to later ad
// events. The call before the start sends nothing but still sets them; the next one replaces them
// with 2 and Classic, which the rows below expect.
TEST_F(ServicesTest, LevelProgressionSetsTheContextOfTheAdEventsAndEachCarriesTenParametersInOrder) {
    open();
    FirebaseManager& fm = firebase();
    fm.logLevelProgression(FirebaseManager::LevelStatus::LevelFailed, FirebaseManager::LevelType::Challenge,
                           3, FirebaseManager::LevelFailReason::OutOfTime);
    EXPECT_TRUE(platform.analytics.events().empty()) << "not ready yet";
    EXPECT_EQ(fm.currentLevelType, "Challenge");
    startServices();

    using S = FirebaseManager::AdStatus;
    using F = FirebaseManager::AdFormats;
    fm.logLevelProgression(FirebaseManager::LevelStatus::LevelComplete, FirebaseManager::LevelType::Classic,
                           2, FirebaseManager::LevelFailReason::NotApplicable);
    const engine::MediationAdInfo max{.adUnitIdentifier = "max-unit",
                                      .adFormat = "REWARDED",
                                      .networkName = "HouseAds",
                                      .placement = "p",
                                      .revenue = 0.125};
    const std::string placement = "SpeedLevel_0";
    // An amount in millionths: 1,234,567 is about 1.23 EUR.
    const engine::AdValue paid{.valueMicros = 1'234'567, .currencyCode = "EUR"};
    fm.logMaxAdData(S::AdRequest, F::RewardedVideo, placement, nullptr);
    fm.logMaxAdData(S::AdImpression, F::RewardedVideo, placement, &max);
    // A request may go out without ad data, but a click without it is dropped.
    fm.logMaxAdData(S::AdClick, F::RewardedVideo, placement, nullptr); // no data: not sent
    fm.logAdmobData(S::AdRequest, F::RewardedInterestitial, nullptr, nullptr);
    fm.logAdmobData(S::AdPaid, F::RewardedInterestitial, &placement, &paid);

    const auto& e = platform.analytics.events();
    // Seven calls, five events: the progression before the start and the click without data are
    // missing.
    ASSERT_EQ(platform.analytics.names(),
              (Names{"LevelComplete", "AdRequest", "AdImpression", "AdRequest", "AdPaid"}));
    EXPECT_EQ(e[0].text("LevelType"), "Classic");
    EXPECT_EQ(e[0].number("LevelNo"), 2.0);
    EXPECT_EQ(e[0].text("LevelFailReason"), "NotApplicable");

    const Names order = {"Placeholder", "LevelNo", "AdSource", "AdPlatform", "AdUnitName",
                         "Currency",    "Revenue", "LevelNo",  "LevelType",  "AdFormat"};
    struct Row {
        const char *placeholder, *source, *platform, *unit, *currency;
        // One of the two is set in each row: without ad data the revenue is the text "N.A", with
        // data it is a number.
        std::optional<std::string> revenueText;
        std::optional<double> revenue;
        const char* format;
    } const rows[] = {
        {"N.A", "N.A", "Max", "N.A", "USD", "N.A", std::nullopt, "RewardedVideo"},
        {"SpeedLevel_0", "HouseAds", "Max", "max-unit", "USD", std::nullopt, 0.125, "RewardedVideo"},
        {"N.A", "N.A", "Admob", "N.A", "N.A", "N.A", std::nullopt, "RewardedInterestitial"},
        {"SpeedLevel_0", "N.A", "Admob", "N.A", "EUR", std::nullopt,
         static_cast<double>(1234567.0f / 1000000.0f), "RewardedInterestitial"},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        // Event 0 is the level event, so row 0 belongs to event 1.
        const engine::AnalyticsEvent& ad = e[i + 1];
        const Row& r = rows[i];
        EXPECT_EQ(paramNames(ad), order);
        EXPECT_EQ(ad.text("Placeholder"), r.placeholder);
        // Read by position because the name occurs twice and a lookup by name could not tell the
        // two apart.
        EXPECT_EQ(ad.params[1].second, engine::AnalyticsEvent::Value(2.0));
        EXPECT_EQ(ad.params[7].second, engine::AnalyticsEvent::Value(2.0)) << "LevelNo twice";
        EXPECT_EQ(ad.text("AdSource"), r.source);
        EXPECT_EQ(ad.text("AdPlatform"), r.platform);
        EXPECT_EQ(ad.text("AdUnitName"), r.unit);
        EXPECT_EQ(ad.text("Currency"), r.currency);
        if (r.revenueText) {
            EXPECT_EQ(ad.text("Revenue"), *r.revenueText);
        } else {
            EXPECT_EQ(ad.number("Revenue"), r.revenue);
        }
        EXPECT_EQ(ad.text("LevelType"), "Classic");
        EXPECT_EQ(ad.text("AdFormat"), r.format);
    }
}

// The facade registers fourteen defaults and the hook appends four, so the list has 18 entries and
// the added ones sit at 14 to 17. Each is checked in the list and through the getter, which proves
// that it was registered and not merely appended.
TEST_F(ServicesTest, TheSampleDefaultsHookAddsItsFourIntegersAfterTheFacadesAndTheyAreRegistered) {
    open();
    FirebaseManager& fm = firebase();
    // Both hooks have to be set before the start, since the first runs ahead of the registration
    // and the second after the fetch.
    fm.setFirebaseRemoteValuesGameLogicFN(
        [this](FirebaseManager::Defaults& d) { SetFirebaseDefaults::customRemote(world(), d); },
        [this] { SetFirebaseDefaults::fetchRemoteValues(world()); });
    startServices();
    // The list is reached through a pointer, so the test stops here if it is null.
    ASSERT_NE(fm.defaults, nullptr);
    const FirebaseManager::Defaults& d = *fm.defaults;
    ASSERT_EQ(d.size(), 18u);
    const std::pair<const char*, int64_t> added[] = {{"Var`", 1}, {"Var1", 2}, {"Var2", 3}, {"Var3", 4}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(d[14 + i].first, added[i].first);
        EXPECT_EQ(d[14 + i].second, engine::RemoteDefault(added[i].second));
        EXPECT_EQ(fm.getRemoteLong(added[i].first, 0), added[i].second);
    }
    EXPECT_TRUE(starter->startRequest) << "the after-fetch hook let the chain go on";
}

} // namespace
