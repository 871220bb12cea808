// The local house-ad network: its answers' timing, fill and errors, how a
// show ends (by outcome headless, by the viewer in the window), and its
// settings file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/house_ads.h"
#include "engine/platform/service_queue.h"

namespace {

using engine::AdOutcome;
using engine::HouseAdNetwork;

// Turns the mediation callbacks into a list of short texts, so a test can compare a whole sequence
// at once. The network is built on the queue, so the queue has to be declared before it.
struct HouseAds : ::testing::Test {
    engine::ServiceQueue queue;
    HouseAdNetwork net{queue};
    std::vector<std::string> seen; // mediation events, in order
    int token = 0;

    void SetUp() override {
        engine::MediationAds::RewardedEvents e;
        e.loaded = [this](const std::string& u, const engine::MediationAdInfo&) {
            seen.push_back("loaded " + u);
        };
        e.loadFailed = [this](const std::string&, const engine::AdError& error) {
            seen.push_back("loadFailed " + std::to_string(error.code));
        };
        e.displayed = [this](const std::string&, const engine::MediationAdInfo&) {
            seen.push_back("displayed");
        };
        // std::to_string writes a floating-point value with six decimals, so a revenue of zero
        // appears as "paid 0.000000 House Ads".
        e.revenuePaid = [this](const std::string&, const engine::MediationAdInfo& info) {
            seen.push_back("paid " + std::to_string(info.revenue) + " " + info.networkName);
        };
        e.clicked = [this](const std::string&, const engine::MediationAdInfo&) { seen.push_back("clicked"); };
        e.rewardReceived = [this](const std::string&, const engine::MediationAdInfo&) {
            seen.push_back("reward");
        };
        e.hidden = [this](const std::string&, const engine::MediationAdInfo&) { seen.push_back("hidden"); };
        e.displayFailed = [this](const std::string&, const engine::AdError&, const engine::MediationAdInfo&) {
            seen.push_back("displayFailed");
        };
        token = net.mediation().subscribeRewarded(std::move(e));
    }
    // Takes a time on the queue's clock, not a step. Tests that need a delay add it to
    // queue.now(), and pumping with the present time delivers what is already due.
    void at(double time) { queue.pump(time); }
    std::string unit() const { return std::string(engine::kHouseMediationRewardedUnit); }
    void startMediation() {
        bool ready = false;
        net.mediation().initialize([&] { ready = true; });
        // The start delay is read from the settings in force, so this also works for a test that
        // changed them before. By default it is half a second.
        at(queue.now() + net.settings().startSeconds);
        ASSERT_TRUE(ready);
    }
    // Loads one video and returns the events it gave.
    std::string loadOnce() {
        // Old events are dropped so that the result belongs to this request. Only the last event
        // is returned, or an empty text if the request was not answered.
        seen.clear();
        net.mediation().loadRewardedAd(unit());
        at(queue.now() + net.settings().loadSeconds);
        return seen.empty() ? "" : seen.back();
    }
};

// The times follow from the default delays: start is asked at 0 and answered at 0.5, the load is
// asked at 0.5 and answered one second later at 1.5. The checks at 0.49 and 1.49 show that nothing
// comes early.
TEST_F(HouseAds, AnswersAfterTheirGameTimeDelaysAndNeverInsideTheCall) {
    bool ready = false;
    net.mediation().initialize([&] { ready = true; });
    EXPECT_FALSE(ready);
    at(0.49);
    EXPECT_FALSE(ready);
    at(0.5);
    EXPECT_TRUE(ready);
    EXPECT_TRUE(net.mediation().isInitialized());

    net.mediation().loadRewardedAd(unit());
    at(1.49);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(net.mediation().isRewardedAdReady(unit()));
    at(1.5);
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded " + unit()}));
    EXPECT_TRUE(net.mediation().isRewardedAdReady(unit()));

    seen.clear();
    net.mediation().showRewardedAd(unit());
    EXPECT_TRUE(seen.empty()) << "a caller may store its completion after asking";
    EXPECT_FALSE(net.mediation().isRewardedAdReady(unit())) << "one show per load";
    // Pumping with the unchanged time is enough to deliver the whole show. Its events wait in the
    // queue until then, although no game time has to pass.
    at(1.5);
    EXPECT_EQ(seen, (std::vector<std::string>{"displayed", "paid 0.000000 House Ads", "reward", "hidden"}))
        << "headless an ad takes no game time";
}

// The shares are spread by a fixed pattern and not by chance, so the answers can be compared
// exactly: with a fill of 0.5, requests one and three fail and requests two and four load.
TEST_F(HouseAds, FillAndLoadErrorsFollowTheirSharesEvenlyAndUnknownUnitsAreRefused) {
    engine::HouseAdSettings s;
    s.fill = 0.5;
    net.setSettings(s);
    startMediation();
    std::vector<std::string> answers;
    for (int i = 0; i < 4; ++i)
        answers.push_back(loadOnce());
    EXPECT_EQ(answers, (std::vector<std::string>{"loadFailed 204", "loaded " + unit(), "loadFailed 204",
                                                 "loaded " + unit()}));
    EXPECT_EQ(net.state(HouseAdNetwork::Face::Mediation).fills, 2);
    // The last of the four requests was filled, yet the error of the third is still there: a
    // successful load does not clear it.
    EXPECT_EQ(net.state(HouseAdNetwork::Face::Mediation).lastError, "No Fill");

    // With both shares at 1.0 a request could be filled or fail, and the error wins. Its code, -1,
    // differs from the 204 of a request without fill.
    s.fill = 1.0;
    s.loadErrors = 1.0;
    net.setSettings(s);
    EXPECT_EQ(loadOnce(), "loadFailed -1");

    // Default settings take the error share back to its start value. Otherwise the failure could
    // come from that share and not from the unknown unit.
    net.setSettings({});
    seen.clear();
    net.mediation().loadRewardedAd("someone-elses-unit");
    at(queue.now() + 1.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"loadFailed -7"}));
    EXPECT_NE(net.state(HouseAdNetwork::Face::Mediation).lastError.find("someone-elses-unit"),
              std::string::npos);
}

// Each case queues one outcome, then runs a full load and show. Outcomes about loading are used up
// by the load, while those about the show have to survive it and wait for the show.
TEST_F(HouseAds, QueuedOutcomesEndTheNextRequestTheyConcernThenTheDefaultHolds) {
    startMediation();
    struct Case {
        AdOutcome outcome;
        bool click;
        std::vector<std::string> events; // of the load and the show
    };
    // After a failed load there is no ad to show, so the show that follows ends in
    // "displayFailed". With FailsToShow the load succeeds and that event comes from the show
    // itself.
    const std::vector<Case> cases = {
        {AdOutcome::Watched, true, {"loaded", "displayed", "paid", "clicked", "reward", "hidden"}},
        {AdOutcome::ClosedEarly, false, {"loaded", "displayed", "paid", "hidden"}},
        {AdOutcome::FailsToShow, false, {"loaded", "displayFailed"}},
        {AdOutcome::NoFill, false, {"loadFailed", "displayFailed"}},
        {AdOutcome::LoadError, false, {"loadFailed", "displayFailed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::adOutcomeName(c.outcome)));
        net.queueOutcome(c.outcome, c.click);
        seen.clear();
        net.mediation().loadRewardedAd(unit());
        at(queue.now() + 1.0);
        net.mediation().showRewardedAd(unit());
        at(queue.now());
        std::vector<std::string> kinds;
        // Cuts each text at its first space, so "paid 0.000000 House Ads" becomes "paid". A text
        // without a space gives npos as the length and stays whole.
        for (const std::string& e : seen)
            kinds.push_back(e.substr(0, e.find(' ')));
        EXPECT_EQ(kinds, c.events);
        // No outcome may be left over, or it would end the request of the next case.
        EXPECT_EQ(net.queuedOutcomes(), 0u);
    }
    // A default is not used up as a queued outcome is, which is why the same answer is asked for
    // twice.
    net.setDefaultOutcome(AdOutcome::NoFill);
    EXPECT_EQ(loadOnce(), "loadFailed 204");
    EXPECT_EQ(loadOnce(), "loadFailed 204") << "the default ends every request";
}

// With a viewer present the show waits for closeShown() instead of running through at once. The
// mobile side of the network is used here, where each loaded ad is an object with its own events.
TEST_F(HouseAds, AViewerHoldsTheShowUntilItClosesAndOnlyAWatchedEndRewards) {
    net.setViewer(true);
    bool ready = false;
    net.mobile().initialize([&] { ready = true; });
    at(0.5);
    ASSERT_TRUE(ready);
    std::shared_ptr<engine::FullScreenAd> ad;
    net.mobile().loadRewarded(
        engine::kHouseMobileRewardedUnit,
        [&](std::shared_ptr<engine::FullScreenAd> loaded, const engine::AdError* error) {
            EXPECT_FALSE(error);
            // The callback takes the ad over. The shared pointer outside has to keep it alive,
            // since the show and its events run through this object.
            ad = std::move(loaded);
        });
    at(1.5);
    ASSERT_TRUE(ad);
    EXPECT_TRUE(ad->canShowAd());

    for (bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        std::vector<std::string> events;
        // The handlers refer to this round's list. The ad holding them is replaced by the load at
        // the end of the round, while that list still exists.
        ad->events.opened = [&] { events.push_back("opened"); };
        ad->events.impressionRecorded = [&] { events.push_back("impression"); };
        ad->events.paid = [&](const engine::AdValue& v) {
            events.push_back("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode);
        };
        ad->events.clicked = [&] { events.push_back("clicked"); };
        ad->events.closed = [&] { events.push_back("closed"); };
        ad->show([&] { events.push_back("rewarded"); });
        // An ad object is good for one show and stops being ready as soon as the show is asked
        // for, before the queue has delivered any event.
        EXPECT_FALSE(ad->canShowAd());
        ASSERT_TRUE(net.showing());
        EXPECT_EQ(net.showing()->seconds, 15.0);
        EXPECT_EQ(net.showing()->network, HouseAdNetwork::kMobileName);
        // Sixty seconds are far beyond the 15 of the video. With a viewer the clock alone neither
        // rewards nor closes.
        at(queue.now() + 60.0);
        EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid 0 USD"}))
            << "on screen however long the game's clock runs";
        net.clickShown();
        // The flag says whether the video was watched to its end, and it alone decides about the
        // reward. The click is reported in both rounds.
        net.closeShown(watched);
        EXPECT_FALSE(net.showing());
        at(queue.now());
        std::vector<std::string> expected{"opened", "impression", "paid 0 USD", "clicked"};
        // The reward has to come before the closing event, so a game that sums up on closing
        // already knows about it.
        if (watched) expected.push_back("rewarded");
        expected.push_back("closed");
        EXPECT_EQ(events, expected);

        // Another ad for the second round.
        net.mobile().loadRewarded(engine::kHouseMobileRewardedUnit,
                                  [&](std::shared_ptr<engine::FullScreenAd> loaded, const engine::AdError*) {
                                      ad = std::move(loaded);
                                  });
        at(queue.now() + 1.0);
        ASSERT_TRUE(ad);
    }
    // Both shows count, also the one closed early. The ad loaded at the end of the second round
    // was never shown and does not.
    EXPECT_EQ(net.state(HouseAdNetwork::Face::Mobile).shows, 2);
}

// Three things are pending at the reset: a video load, the start of the mobile side and a queued
// outcome. All of them must be gone, and mediation must need a new start.
TEST_F(HouseAds, AResetIsANewProcessAndDropsTheOldOnesAnswers) {
    startMediation();
    net.mediation().loadRewardedAd(unit());
    bool mobileAnswered = false;
    net.mobile().initialize([&] { mobileAnswered = true; });
    net.queueOutcome(AdOutcome::ClosedEarly);
    net.reset();
    // Five seconds are more than the default start and load delays, so an answer that survived the
    // reset would have arrived by now.
    at(queue.now() + 5.0);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(mobileAnswered);
    EXPECT_FALSE(net.mediation().isInitialized());
    EXPECT_EQ(net.queuedOutcomes(), 0u);
}

TEST(HouseAdSettings, BadValuesNameTheFileAndTheFieldAndAGoodFileOverridesTheDefaults) {
    struct Case {
        const char* text;
        const char* error; // empty: accepted
    };
    // Each expected text begins with the name passed to the parser and then gives the path of the
    // member at fault. List entries count from 0, so the 3 in ["a", 3] is reported as
    // mobile.units[1].
    const Case cases[] = {
        {R"({"fill": 1.5})", "ads.json: fill: 1.5 is outside 0 to 1"},
        {R"({"loadSeconds": "soon"})", "ads.json: loadSeconds: expected a number, got \"soon\""},
        {R"({"videoSeconds": 0})", "ads.json: videoSeconds: 0 is outside 1 to 3600"},
        {R"({"fil": 1})", "ads.json: fil: unknown member"},
        {R"({"mediation": {"units": []}})",
         "ads.json: mediation.units: expected a list of one or more ad unit ids"},
        {R"({"mobile": {"units": ["a", 3]}})", "ads.json: mobile.units[1]: expected an ad unit id"},
        {R"({"mobile": {"unit": ["a"]}})", "ads.json: mobile.unit: unknown member"},
        {R"([1])", "ads.json: expected an object of ad settings"},
        {R"({"fill": )", "ads.json: parse error at line 1"},
        {R"({"fill": 0.25, "videoSeconds": 5, "mediation": {"units": ["m"]}})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Fresh settings for each case, so the checks below see either the defaults or what this
        // one text changed.
        engine::HouseAdSettings s;
        std::string error;
        const bool ok = engine::parseHouseAdSettings(c.text, "ads.json", s, error);
        if (*c.error == '\0') {
            ASSERT_TRUE(ok) << error;
            EXPECT_EQ(s.fill, 0.25);
            EXPECT_EQ(s.videoSeconds, 5.0);
            EXPECT_EQ(s.mediationUnits, (std::vector<std::string>{"m"}));
            EXPECT_EQ(s.loadSeconds, 1.0) << "absent members keep their defaults";
            continue;
        }
        EXPECT_FALSE(ok);
        // rfind with position 0 finds the text only at the very start, so this asks for a prefix.
        // What follows it, such as the JSON library's own details of a parse error, is left open.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_EQ(s.fill, 1.0) << "a refused file changes nothing";
    }
    // A missing file is no error, unlike a bad one: the call succeeds and the settings keep their
    // defaults, such as the video length of 15 seconds.
    engine::HouseAdSettings s;
    std::string error;
    EXPECT_TRUE(engine::loadHouseAdSettings("/nonexistent-dir/ads.json", s, error))
        << "no file: the defaults";
    EXPECT_EQ(s.videoSeconds, 15.0);
}

} // namespace
