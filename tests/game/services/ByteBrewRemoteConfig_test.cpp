// The second analytics service's remote values: asked for 8 s after its start,
// Fetched once they arrive, the music track from "BgSound", and an economy
// text that does not parse stopping it all.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/core/SalonGame.h"
#include "game/services/Orvanta_ByteBrew.h"
#include "tests/game/presentation/log_capture.h"
#include "tests/game/services/services_fixture.h"

namespace {

using servicestest::ServicesTest;

// The economy record is parsed during initByteBrew itself, so its lists are filled before any time
// passes. The sound text has to wait for the service's answer.
TEST_F(ServicesTest, TheValuesAreAskedForEightSecondsAfterTheStartAndArriveAsFetched) {
    platform.gameAnalytics.setRemoteValue("BgSound", "1");
    open();
    ASSERT_EQ(ByteBrewRemoteConfig::instance(world()), byteBrew);
    EXPECT_TRUE(byteBrew->gameObject().survivesLoad());
    Orvanta_ByteBrew(world()).initByteBrew();
    EXPECT_EQ(byteBrew->itemsEconomy.CuttingChairs, (std::vector<int>{20, 40}));
    EXPECT_EQ(byteBrew->itemsEconomy.StorageRoom, (std::vector<int>{150}));
    // Stops just short of the request at 8 s, to show that nothing arrives early.
    seconds(7.9);
    EXPECT_FALSE(byteBrew->Fetched);
    EXPECT_TRUE(byteBrew->BGSound.empty());
    seconds(0.1 + 0.5); // the request at 8 s, the service's answer after its delay
    EXPECT_TRUE(byteBrew->Fetched);
    EXPECT_EQ(byteBrew->BGSound, "1");
    EXPECT_EQ(byteBrew->Get_Sound(), 1);
}

// The bad texts break at different depths: syntax, an array at the top, a string where a list
// belongs, a fraction in a list, and a number too large for an int. One bad member is enough to
// stop the fetch.
TEST_F(ServicesTest, ADefaultValueThatIsNotAnEconomyRecordMeansFetchedNeverComes) {
    const char* const bad[] = {
        "",
        "{not json",
        "[1, 2]",
        R"({"Counter": "50"})",
        R"({"CuttingChairs": [20, 1.5]})",
        R"({"WashChairs": [99999999999]})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // A new game for each text, so no state from the previous failure is carried over.
        open();
        // Has to be set before initByteBrew, which parses it.
        byteBrew->DefaultValue = text;
        presentationtest::LogCapture log;
        Orvanta_ByteBrew(world()).initByteBrew();
        EXPECT_TRUE(log.mentions("DefaultValue")) << "the error names the field";
        // Far beyond the 8.5 s or so in which a good start gets its values, so a late arrival
        // would show.
        seconds(20.0);
        EXPECT_FALSE(byteBrew->Fetched);
    }
    open();
    byteBrew->DefaultValue = R"({"Counter": [50], "Unknown": true})";
    Orvanta_ByteBrew(world()).initByteBrew();
    seconds(9.0);
    EXPECT_TRUE(byteBrew->Fetched) << "missing and extra members are fine";
    EXPECT_EQ(byteBrew->itemsEconomy.Counter, (std::vector<int>{50}));
    // A list the text leaves out ends up empty.
    EXPECT_TRUE(byteBrew->itemsEconomy.WashChairs.empty());
}

// Opening the game does not start the service by itself; that takes a call to initByteBrew.
TEST_F(ServicesTest, FetchedNeverComesWhenTheServiceIsNotStarted) {
    open();
    seconds(20.0);
    EXPECT_FALSE(byteBrew->Fetched);
    EXPECT_EQ(platform.gameAnalytics.initializeCalls(), 0);
}

// A value of "abc" and a missing value both end at track 0, but just the first is an error: a
// server without a value is a normal state.
TEST_F(ServicesTest, TheSoundBankReadsTheTrackFromBgSoundAndANonNumberGivesTrackZero) {
    struct Case {
        std::optional<std::string> remote; // none: no value on the server
        int track;
        bool error;
    } const cases[] = {{"1", 1, false}, {"0", 0, false}, {"abc", 0, true}, {std::nullopt, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remote.value_or("(none)"));
        // A platform of its own for each case, so a value set for one cannot leak into the next.
        // The services now point into it, which is why the game has to end before this pass does.
        engine::LocalPlatform fresh;
        services = fresh.services();
        if (c.remote) fresh.gameAnalytics.setRemoteValue("BgSound", *c.remote);
        open();
        SalonGame& game = *SalonGame::of(world());
        ASSERT_TRUE(game.RemoteMusicIndex) << "the component is the sound bank's source";
        Orvanta_ByteBrew(world()).initByteBrew();
        // The frame limit turns a fetch that never completes into a failed assertion instead of an
        // endless loop.
        for (int f = 0; f < 600 && !byteBrew->Fetched; ++f) {
            salon->frames(1);
            fresh.queue.pump(world().time().time); // a fresh queue: the world's clock is the session's
        }
        ASSERT_TRUE(byteBrew->Fetched);
        {
            presentationtest::LogCapture log;
            EXPECT_EQ(game.RemoteMusicIndex(), c.track);
            EXPECT_EQ(log.count(engine::LogLevel::Error), c.error ? 1 : 0);
            if (c.error) {
                EXPECT_TRUE(log.mentions("BgSound"));
            }
        }
        // The world's game state goes with the world: look while it is still there.
        world().destroy(byteBrew->gameObject());
        // The destruction takes effect during a frame, so one has to run before the check.
        salon->frames(1);
        EXPECT_FALSE(game.RemoteMusicIndex) << "gone with the component";
        // Ends the game while the platform it uses still exists.
        salon.reset();
    }
    // The last case's platform is gone by now, so the services go back to the fixture's own.
    services = platform.services();
}

// Asking Get_Sound directly before the fetch logs an error, unlike the bank's route after a fetch
// that brought no value, which gives 0 silently.
TEST_F(ServicesTest, BeforeTheValuesArriveTheTrackIsZeroWithAnErrorLine) {
    open();
    presentationtest::LogCapture log;
    EXPECT_EQ(byteBrew->Get_Sound(), 0);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1);
}

TEST_F(ServicesTest, ARemovedComponentIsNeverCalledBackByTheService) {
    open();
    Orvanta_ByteBrew(world()).initByteBrew();
    // Just past the request at 8 s and before the answer is due, so the component is removed with
    // a call still outstanding.
    seconds(8.1); // asked for
    world().destroy(byteBrew->gameObject());
    // Long enough for the outstanding answer to come due.
    seconds(2.0);
    EXPECT_EQ(ByteBrewRemoteConfig::instance(world()), nullptr);
    // Nothing to see but a clean run: the sanitizer build catches a call into the removed component.
}

// Calls made too early are dropped, not queued: none of them turns up in the names after the
// start.
TEST_F(ServicesTest, TheCompanionForwardsOnlyOnceTheServiceHasStarted) {
    open();
    Orvanta_ByteBrew byteBrewCompanion(world());
    byteBrewCompanion.logSimpleEvent("early");
    byteBrewCompanion.trackRVAd("SpeedLevel_0", "DefaultAdmobRVID", "Admob");
    byteBrewCompanion.initByteBrew();
    // Still too early, although the start has been requested: the service needs a moment to come
    // up.
    byteBrewCompanion.logParametierizedEvent("early", "p", "v");
    seconds(0.6);
    byteBrewCompanion.logSimpleEvent("D0_RV_Imp");
    byteBrewCompanion.logParametierizedEvent("RewardedAd", "PowerUps", "SpeedBoost");
    byteBrewCompanion.trackRVAd("SpeedLevel_0", "DefaultAdmobRVID", "Admob");
    // The ad call is recorded under the name "ad", with its first argument as the location.
    ASSERT_EQ(platform.gameAnalytics.names(), (std::vector<std::string>{"D0_RV_Imp", "RewardedAd", "ad"}));
    EXPECT_EQ(platform.gameAnalytics.events()[1].text("PowerUps"), "SpeedBoost");
    EXPECT_EQ(platform.gameAnalytics.events()[2].text("location"), "SpeedLevel_0");
}

} // namespace
