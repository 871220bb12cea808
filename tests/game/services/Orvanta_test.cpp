/*
 * Checks the facade's life from its first frame, through the consent answer, to its destruction,
 * together with its logging, its connectivity check and the way its single instance is found.
 * Consent is replaced by a double that holds the callback, so a test decides whether the answer
 * comes before, after or without the facade. An answer that permits the start only raises
 * StartFirebaseInitialization; the facade's next update acts on the flag and clears it. Most
 * checks therefore follow the same order: place the facade, run a frame, answer, run another
 * frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/services/Orvanta.h"
#include "game/services/ServiceInstances.h"
#include "tests/game/services/services_world.h"

namespace {

using servicestest::ServicesWorld;

// A consent platform that keeps its callback, to answer when a test says.
class HeldConsent final : public engine::Consent {
public:
    void request(bool underAge, Done done) override {
        ++requests;
        lastUnderAge = underAge;
        pending = std::move(done);
    }
    void answer(engine::ConsentAnswer a, std::string_view message = {}) {
        // The callback is taken out of pending before it runs, so a new request made from inside
        // it can store its own callback without losing it. Without an earlier request there is
        // nothing to call.
        Done done = std::move(pending);
        if (done) done(a, message);
    }
    int requests = 0;
    bool lastUnderAge = false;
    Done pending;
};

struct FacadeTest : ::testing::Test {
    ServicesWorld s;
    HeldConsent consent;
    engine::PlatformServices services;

    // The services are those of the world's platform with only the consent exchanged. The world is
    // given the address of this table, so it is a member and not a local of the constructor.
    FacadeTest() {
        services = s.platform.services();
        services.consent = &consent;
        s.world.setPlatform(&services);
    }
    Orvanta& facade(bool enableLogs = true) {
        // The fields are set between staging and placing, so they hold their values before the
        // component's first frame reads them.
        Orvanta& o = s.staged<Orvanta>("Orvanta");
        o.SplashSceneName = "Splash";
        o.MainMenuSceneName = "MainMenu";
        o.EnableLogs = enableLogs;
        o.isChildDirected = true;
        s.place(o);
        return o;
    }
};

TEST_F(FacadeTest, StartLogsResetsAsksForConsentOnceAndInitialisesInOrder) {
    Orvanta& o = facade();
    // These three are set to values the start does not use, so that the checks after the first
    // frame show it overwriting them: both flags become true again and the wait goes from 7 to 10
    // seconds.
    o.isTestModeEnabled = false;
    o.enableFirebaseLogs = false;
    o.maxWaitToShowOpenAd = 7.0f;
    EXPECT_EQ(Orvanta::Instance(s.world), &o);
    EXPECT_TRUE(o.gameObject().survivesLoad());
    s.frames(1);

    // Only the first two lines are compared; the start may write more after them.
    const std::vector<std::string> first(s.lines.begin(), s.lines.begin() + 2);
    EXPECT_EQ(first, (std::vector<std::string>{"Orvanta: Start Method Called.", "SDK VERSION: Orvanta_2_6"}));
    EXPECT_EQ(o.currentActiveSceneName, "Splash");
    EXPECT_EQ(s.platform.screenSleep.timeout(), engine::ScreenSleep::kNeverSleep);
    EXPECT_TRUE(o.isTestModeEnabled);
    EXPECT_TRUE(o.enableFirebaseLogs);
    EXPECT_FLOAT_EQ(o.maxWaitToShowOpenAd, 10.0f);
    EXPECT_TRUE(o.AdsSDKInitialized);
    EXPECT_TRUE(o.SDKInitCallSent);
    // The ads side counts as initialised already, while consent is still open. Only the start of
    // the other services waits for the answer.
    EXPECT_TRUE(o.isSDKInitialized());
    EXPECT_EQ(consent.requests, 1);
    EXPECT_TRUE(consent.lastUnderAge) << "the request carries isChildDirected";
    EXPECT_FALSE(o.StartFirebaseInitialization) << "nothing starts before consent answers";
}

TEST_F(FacadeTest, ConsentOutcomesDecideWhetherTheServicesAreAskedToStart) {
    struct Case {
        engine::ConsentAnswer answer;
        bool starts;
        const char* line; // logged, or null
    };
    // An unknown answer starts the services just as a permission does, and also logs the message.
    // Only a refusal keeps the flag down.
    const Case cases[] = {
        {engine::ConsentAnswer::Allowed, true, nullptr},
        {engine::ConsentAnswer::Unknown, true, "Orvanta: Error in OnConsentInfoUpdated form failed"},
        {engine::ConsentAnswer::Refused, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // Every row gets its own world and consent, because a facade asks for consent once and its
        // state would carry over to the next row.
        ServicesWorld w;
        HeldConsent held;
        engine::PlatformServices p = w.platform.services();
        p.consent = &held;
        w.world.setPlatform(&p);
        Orvanta& o = w.make<Orvanta>("Orvanta");
        w.frames(1);
        held.answer(c.answer, "form failed");
        // The flag is read before another frame runs, since the next update clears it and the two
        // kinds of answer would then look alike.
        EXPECT_EQ(o.StartFirebaseInitialization.load(), c.starts);
        if (c.line) EXPECT_EQ(w.count(c.line), 1);
        w.frames(1);
        EXPECT_FALSE(o.StartFirebaseInitialization) << "the update acts on the request once and clears it";
        // Half a minute gives a start that was set off by mistake time to leave a session number
        // or an event behind.
        w.seconds(30);
        if (!c.starts) {
            EXPECT_EQ(w.store.getInt("SDKsessionNumber", 0), 0) << "a refused consent starts nothing";
            EXPECT_EQ(FirebaseManager::Instance(w.world).SDKsessionNumber, 0);
            EXPECT_TRUE(w.platform.analytics.events().empty());
        }
    }
}

TEST_F(FacadeTest, WithLogsOffOnlyTheOneLineIsWrittenAtTheFirstLog) {
    Orvanta& o = facade(false);
    s.frames(1);
    // These three calls take different ways into the log. All of them must stay silent, as the
    // notice that logs are disabled has been written once already.
    o.log("anything");
    o.isInternetAvailable();
    o.LogException(nullptr, "helper");
    int orvantaLines = 0;
    for (const std::string& l : s.lines)
        orvantaLines += l.rfind("Orvanta: ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(orvantaLines, 1);
    EXPECT_EQ(s.count("Orvanta: All Logs are Disabled"), 1);
    EXPECT_EQ(s.count("SDK VERSION: Orvanta_2_6"), 1) << "the version goes to the log directly";
}

TEST_F(FacadeTest, TheVersionEventOfANormalStartIsNeverDelivered) {
    facade();
    s.frames(1);
    consent.answer(engine::ConsentAnswer::Allowed);
    // Consent is given and time allowed, so the absence of SDKInfo can't be put down to services
    // that were not asked to start.
    s.seconds(30);
    for (const std::string& name : s.platform.analytics.names())
        EXPECT_NE(name, "SDKInfo");
}

TEST_F(FacadeTest, OfflineTheCheckSaysSoAndStillAnswersTrueAndTheEnvironmentHookReachesIt) {
    Orvanta& o = facade();
    s.frames(1);
    // The lines of the start are dropped so that the whole list can be compared, order included.
    s.lines.clear();
    s.platform.connectivity.setOnline(false);
    // The answer is true even offline, so callers can't use it to hold back a request; the loss
    // shows only in the log and the event.
    EXPECT_TRUE(o.isInternetAvailable());
    // The event's path says the first analytics service is not ready yet.
    EXPECT_EQ(s.lines, (std::vector<std::string>{"Orvanta: Checking Network Aavailability.",
                                                 "Orvanta: Firebase is not Ready to use for Analytics.",
                                                 "Orvanta: There is No Network Connection."}));
    s.lines.clear();
    s.platform.connectivity.setOnline(true);
    ASSERT_TRUE(s.game.ConnectivityCheck) << "the facade hooks the environment's check";
    s.game.ConnectivityCheck();
    EXPECT_EQ(s.lines, (std::vector<std::string>{"Orvanta: Checking Network Aavailability.",
                                                 "Orvanta: Network Aavailable."}));
}

TEST_F(FacadeTest, ExceptionsAreLoggedWithTheHelperMessageFirstEitherMayBeAbsent) {
    Orvanta& o = facade();
    s.frames(1);
    s.lines.clear();
    const std::runtime_error error("bad thing");
    o.LogException(&error, "while loading");
    o.LogException(&error, nullptr);
    // With both arguments null nothing is written. The three calls give two lines, one line and
    // none, which makes the three expected below.
    o.LogException(nullptr, nullptr);
    EXPECT_EQ(s.lines,
              (std::vector<std::string>{"Orvanta: Exception Helper Message: while loading",
                                        "Orvanta: Exception: bad thing", "Orvanta: Exception: bad thing"}));
}

TEST_F(FacadeTest, ASecondFacadeStaysButDoesNothingTheFirstIsKept) {
    Orvanta& first = facade();
    s.frames(1);
    Orvanta& second = s.make<Orvanta>("LaterOrvanta");
    s.frames(2);
    EXPECT_EQ(Orvanta::Instance(s.world), &first);
    EXPECT_NE(s.world.find("LaterOrvanta"), nullptr) << "the second is not destroyed";
    EXPECT_EQ(consent.requests, 1) << "the second never starts the chain again";
    EXPECT_EQ(s.count("Orvanta: Start Method Called."), 1);
    EXPECT_FALSE(second.AdsSDKInitialized);
    // The flag is raised by hand on the second facade. On the kept one the next update would clear
    // it; here it stays up, which shows that the update leaves early.
    second.StartFirebaseInitialization = true;
    s.frames(1);
    EXPECT_TRUE(second.StartFirebaseInitialization) << "its update acts on nothing";
}

TEST_F(FacadeTest, AConsentAnswerAfterTheFacadeIsGoneReachesNothing) {
    Orvanta& o = facade();
    s.frames(1);
    // The consent double still holds the facade's callback when the facade is destroyed, so that
    // callback has to notice by itself that its target is gone.
    s.world.destroy(o.gameObject());
    s.frames(1);
    EXPECT_EQ(Orvanta::Instance(s.world), nullptr);
    EXPECT_FALSE(s.game.ConnectivityCheck) << "the environment's check is unhooked with it";
    consent.answer(engine::ConsentAnswer::Allowed); // must not touch the destroyed facade
    s.frames(1);
}

TEST_F(FacadeTest, TheInstanceIsFoundLazilyAndItsTreeKeptAcrossLoads) {
    engine::GameObject& tree = s.world.createObject("Services", &s.world.staging());
    Orvanta& o = s.world.createObject("Orvanta", &tree).addComponent<Orvanta>();
    // The tree is moved out of staging to the top level with the facade as its child, so the
    // object to be kept is the parent and not the facade's own.
    tree.transform().setParent(nullptr);
    // As if nobody had asked yet and nothing were kept.
    ServiceInstances::of(s.world).Orvanta_Instance = nullptr;
    // With the stored instance and the mark both cleared, only the lookup on the next line can
    // bring them back.
    tree.setSurvivesLoad(false);
    EXPECT_EQ(Orvanta::Instance(s.world), &o);
    EXPECT_TRUE(tree.survivesLoad()) << "keeping the facade keeps the tree it hangs in";
}

} // namespace
