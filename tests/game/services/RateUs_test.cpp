/*
 * These tests follow the rate-us question from its stored countdown through the star dialog to the
 * launch of the store review. A run begins with start(), which builds the service objects and
 * steps two frames. waitForTheQuestion() then carries the wall clock past the countdown, and
 * press() works the dialog's buttons. The outcome is read from the store, the dialog and the
 * platform's launch count. A good rating only raises a flag on the facade, and frames() turns that
 * flag into a call on the review manager, so a test has to step frames before it counts launches.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/game_object.h"
#include "engine/platform/platform_services.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/services/GooglePlayReviewManager.h"
#include "game/services/Orvanta.h"
#include "game/services/RateUSManager.h"
#include "game/services/Rate_Us_Caller.h"
#include "tests/game/support/game_content_fixture.h"

namespace {

using namespace std::chrono_literals;

// The facade with its review manager and the content's rate-us dialog, the
// game scene's countdown, the headless store review, and a wall clock tied to
// the world's time. start() and stop() are one run of the program on the same
// store.
struct RateUsTest : gametest::GameContentFixture {
    engine::LocalPlatform platform;
    engine::GameWallClock clock;
    engine::PlatformServices services;
    Orvanta* facade = nullptr;
    GooglePlayReviewManager* review = nullptr;
    engine::GameObject* dialog = nullptr;

    void SetUp() override {
        GameContentFixture::SetUp();
        services = platform.services();
        // The clock reads world time, so stepped frames and clock.advance() add up: advancing 599
        // s and stepping 60 frames moves it by 600 s.
        clock.follow([this] { return world.time().time; });
        // This has to come after services is filled from the platform, because that assignment
        // would overwrite the pointer. The world is given the address of this member, so later
        // changes to services need the same care.
        services.wallClock = &clock;
        world.setPlatform(&services);
    }

    // The review switch as the scene (and then the fetch) leaves it when the facade starts.
    void start(bool reviewOn = true) {
        // The object's name is part of the path that part() searches, so renaming it makes each
        // lookup of a dialog part throw.
        engine::GameObject& kept = world.createObject("Services");
        review = &kept.addComponent<GooglePlayReviewManager>();
        // The switch is set before the first frame and before loadData(), so a run started with it
        // off prepares no review information.
        review->EnableInAppReview = reviewOn;
        const engine::Template* rateUs = library->findTemplate("services/RateUsDialog");
        // A failed ASSERT here leaves start() only, and the calling test carries on with whatever
        // was set up so far.
        ASSERT_NE(rateUs, nullptr);
        dialog = engine::instantiate(*rateUs, &kept);
        facade = &kept.addComponent<Orvanta>();
        facade->RateUsDialog = dialog;
        world.createObject("Gameplay").addComponent<Rate_Us_Caller>();
        frames(1);
        // The facade's initialisation prepares the review once per process.
        if (!facade->runOnce) {
            review->loadData();
            facade->runOnce = true;
        }
        frames(1);
    }
    void stop() {
        // The world is stepped directly because frames() would read facade, which still points at
        // the object being destroyed. The store is left alone, so the next start() finds what this
        // run saved.
        world.destroyAllObjects();
        world.step();
    }
    // Frames of 1/60 s; a review requested by a rating starts at the facade's next frame.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.step();
            // exchange(false) reads and clears the flag in one go, so one request leads to one
            // ShowRateUsDialog() call however many frames follow. The check comes after the step,
            // so a flag raised during a frame is served in that same frame.
            if (facade && facade->flg_openGoogleReviewDialog.exchange(false)) review->ShowRateUsDialog();
        }
    }
    // Ten minutes pass (most of them with the game in the background).
    void waitForTheQuestion() {
        // 599 s plus 61 frames (about 1.017 s) comes to about 600.017 s, just past the ten minutes
        // even when the countdown began on the latest frame.
        clock.advance(599s);
        frames(61);
    }

    bool shown() const { return dialog->activeInHierarchy(); }
    // A missing part throws because the ASSERT macros can only be used in functions returning
    // void, and this one returns a reference.
    engine::GameObject& part(const std::string& path) {
        engine::GameObject* o = world.find("Services/RateUsDialog/Portrait/" + path);
        if (!o) throw std::runtime_error("no dialog part " + path);
        return *o;
    }
    void press(const std::string& path) {
        ASSERT_TRUE(part(path).getComponent<engine::Button>()->click()) << path;
    }
    std::string buttonText() { return part("Button").getComponent<engine::Text>()->text; }
    int filledStars() {
        int n = 0;
        for (int i = 1; i <= 5; ++i)
            n += part("Star" + std::to_string(i) + "/Filled").activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(RateUsTest, TheQuestionComesTenWallClockMinutesAfterTheGameStartsAndTheCountdownIsStoredThenDeleted) {
    start();
    const std::string stored = store.getString("Time_For_RateUs0");
    // rfind with position 0 can match only at the beginning, so this is a prefix test: the limit
    // must be stored as quoted text with a leading minus sign.
    EXPECT_EQ(stored.rfind("{\"_DateTimeLimit\":\"-", 0), 0u) << stored;
    TimeStruct countdown;
    std::string error;
    ASSERT_TRUE(TimeStruct::fromJson(stored, countdown, error)) << error;
    EXPECT_EQ(countdown.toJson(), stored) << "compact, the one member";
    // start() steps two frames, about 0.033 s, so up to that much of the 600 s may already be
    // gone. The tolerance of 0.05 covers it.
    EXPECT_NEAR(*countdown.remainingSeconds(clock.now()), 600.0, 0.05);
    EXPECT_EQ(store.getInt("Time_For_RateUs_IsStarted0"), 1);

    // 598 s and 60 frames make 599 s, leaving about one second; the 61 frames after the first
    // check then cross the limit.
    clock.advance(598s);
    frames(60);
    EXPECT_FALSE(shown()) << "a second is still left";
    frames(61);
    EXPECT_TRUE(shown());
    EXPECT_FALSE(store.hasKey("Time_For_RateUs0"));
    EXPECT_EQ(buttonText(), "Not Now");
    EXPECT_EQ(filledStars(), 0);
}

TEST_F(RateUsTest, ACountdownLeftInTheStoreIsThrownAwayAtTheNextStart) {
    // The seeded countdown ended an hour ago. If it were honoured, the dialog would open within
    // the first frames instead of after a full new wait.
    store.setString("Time_For_RateUs0", TimeStruct::endingAt(clock.now() - 1h).toJson());
    start();
    frames(5);
    EXPECT_FALSE(shown()) << "an old, passed countdown does not ask at once";
    waitForTheQuestion();
    EXPECT_TRUE(shown());
}

TEST_F(RateUsTest, NotNowClosesTheDialogAndTheNextStartAsksAgainAfterItsCountdown) {
    start();
    waitForTheQuestion();
    ASSERT_TRUE(shown());
    press("Button");
    EXPECT_FALSE(shown());
    EXPECT_EQ(store.getInt("userhasreviewed"), 0);
    // 1800 frames are 30 s of game time. The reviewed flag is still 0 here, so it is not what
    // keeps the dialog closed, and the next run may ask again.
    frames(60 * 30);
    EXPECT_FALSE(shown()) << "not asked again in this run";
    stop();

    start();
    EXPECT_FALSE(shown());
    waitForTheQuestion();
    ASSERT_TRUE(shown());
    EXPECT_EQ(buttonText(), "Not Now") << "the dialog opens as new";
    EXPECT_EQ(filledStars(), 0);
}

TEST_F(RateUsTest, TheLastStarChosenCountsAndOnlyAGoodRatingOpensTheStoreReview) {
    struct Case {
        std::vector<int> stars;
        bool good;
    };
    // The last star decides: {5, 2} ends on 2 and launches nothing, while {2, 5} ends on 5 and
    // does. {1, 3, 4, 3} passes through a good 4 but ends on 3, which puts the boundary between 3
    // and 4.
    const Case cases[] = {{{5, 2}, false}, {{2, 5}, true}, {{4}, true}, {{3}, false}, {{1, 3, 4, 3}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.stars));
        // The previous case left userhasreviewed at 1, which would keep the dialog from opening in
        // this one.
        store.deleteAll();
        // The platform is shared by all the cases and its launch count keeps growing, so each case
        // compares against its own starting value.
        const int launchesBefore = platform.review.launches();
        start();
        waitForTheQuestion();
        ASSERT_TRUE(shown());
        for (int s : c.stars) {
            press("Star" + std::to_string(s));
            EXPECT_EQ(filledStars(), s);
            EXPECT_EQ(buttonText(), "Submit");
        }
        EXPECT_EQ(dialog->getComponentInChildren<RateUSManager>(true)->mIndex, c.stars.back());
        press("Button");
        EXPECT_FALSE(shown());
        EXPECT_EQ(store.getInt("userhasreviewed"), 1) << "any submitted rating counts";
        frames(2);
        EXPECT_EQ(platform.review.launches() - launchesBefore, c.good ? 1 : 0);
        // This binds good ratings only; after a poor one nothing was launched and the prepared
        // information may still be there.
        EXPECT_FALSE(review->hasReviewInfo && c.good) << "the review information is used once";
        stop();

        start();
        waitForTheQuestion();
        EXPECT_FALSE(shown()) << "a rated game never asks again";
        EXPECT_FALSE(facade->ShowRateUsDialog());
        stop();
    }
}

TEST_F(RateUsTest, AGoodRatingWithNoReviewInformationStillCountsButOpensNoStoreReview) {
    start(/*reviewOn=*/false); // off at the facade's start: nothing is prepared
    EXPECT_FALSE(review->hasReviewInfo);
    // The dialog does not open with the switch off, so it goes on here to let the rating be made.
    // The preparation has already been passed over, which leaves a good rating with nothing to
    // launch.
    review->EnableInAppReview = true; // on after the fetch
    waitForTheQuestion();
    ASSERT_TRUE(shown());
    press("Star5");
    press("Button");
    EXPECT_EQ(store.getInt("userhasreviewed"), 1);
    EXPECT_TRUE(facade->flg_openGoogleReviewDialog || platform.review.launches() == 0);
    frames(2);
    EXPECT_EQ(platform.review.launches(), 0);
    EXPECT_FALSE(review->ShowRateUsDialog()) << "nothing prepared to launch";
}

TEST_F(RateUsTest, AFailedPreparationLeavesNothingToLaunchAndASecondGoodRatingFindsItUsed) {
    platform.review.failWith("PLAY_STORE_NOT_FOUND");
    start();
    // The manager and the review information are tracked separately: the failed request still
    // leaves a manager, but no information to launch with.
    EXPECT_TRUE(review->hasReviewManager);
    EXPECT_FALSE(review->hasReviewInfo);
    EXPECT_FALSE(review->ShowRateUsDialog());
    stop();

    platform.review.failWith("");
    start();
    ASSERT_TRUE(review->hasReviewInfo);
    // The review manager is called directly, with no star pressed, so the single launch and the
    // refusal that follows are its own doing.
    EXPECT_TRUE(review->ShowRateUsDialog());
    frames(2);
    EXPECT_EQ(platform.review.launches(), 1);
    EXPECT_FALSE(review->hasReviewInfo);
    EXPECT_FALSE(review->ShowRateUsDialog()) << "shown once per process";
    EXPECT_EQ(platform.review.launches(), 1);
}

TEST_F(RateUsTest, WithTheReviewSwitchOffNoDialogOpens) {
    // The switch stays off for the whole run, so the countdown ends and its key is deleted, yet
    // both the facade and the review manager refuse to show anything.
    start(/*reviewOn=*/false);
    waitForTheQuestion();
    EXPECT_FALSE(shown());
    EXPECT_FALSE(store.hasKey("Time_For_RateUs0")) << "the countdown is over all the same";
    EXPECT_FALSE(facade->ShowRateUsDialog());
    EXPECT_FALSE(review->ShowRateUsDialog());
}

TEST_F(RateUsTest, TheFacadeKeepsTheReviewedFlagInTheStore) {
    start();
    EXPECT_EQ(facade->getUserReviewValue(), 0) << "a fresh install";
    // The facade's setter writes the same key that a submitted rating sets, so either route marks
    // the game as reviewed.
    facade->setUserReviewValue(1);
    EXPECT_EQ(store.getInt("userhasreviewed"), 1);
    EXPECT_EQ(facade->getUserReviewValue(), 1);
}

} // namespace
