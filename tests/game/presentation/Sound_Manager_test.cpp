/*
 * Starts a Sound_Manager inside a small test world and checks which clips its audio sources hold,
 * which background track plays and what gets logged. The fixture wires an inactive object
 * completely and then activates it, so the next world step runs the start with its fields in
 * place. The music choice arrives through the function stored in world.game.RemoteMusicIndex,
 * which has to be set before that step. ParseTrackIndex is exercised both through that function
 * and on its own. Log captures separate a silent fallback to the first track from one that
 * complains.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "game/presentation/Sound_Manager.h"
#include "tests/game/presentation/log_capture.h"
#include "tests/game/support/game_world.h"

namespace {

using engine::LogLevel;
using presentationtest::LogCapture;

// The tests tell clips apart by address, so all of them can share the same settings and differ in
// name alone.
engine::AudioClip clip(const char* name) {
    return engine::AudioClip(name, 2.0f, 8000, {});
}

struct SoundBankTest : ::testing::Test {
    gametest::GameWorld world;
    // Fixture members rather than locals of makeBank, because the bank keeps using their addresses
    // after makeBank has returned.
    engine::AudioClip upgrade = clip("upgrade"), unlock = clip("unlock"), pickup = clip("pickup"),
                      boxPick = clip("boxPick"), boxDrop = clip("boxDrop"), cashDrop = clip("cashDrop"),
                      track0 = clip("track0"), track1 = clip("track1");
    // Points at the bank built last. It dangles once that bank is destroyed, until makeBank sets
    // it again.
    Sound_Manager* bank = nullptr;

    // A bank with its sources below it, started on the next frame.
    Sound_Manager& makeBank() {
        auto& o = world.createObject("Sounds");
        // Inactive while the fields are filled in, so the component cannot start with clips or
        // sources still unset.
        o.setActive(false);
        bank = &o.addComponent<Sound_Manager>();
        auto source = [&](const char* name) {
            return &world.createObject(name, &o).addComponent<engine::AudioSource>();
        };
        bank->UpgradeAreaSound.reset(&upgrade);
        bank->UnlockAreaSound.reset(&unlock);
        bank->PizzaCollectSound.reset(&pickup);
        bank->BoxCollectSound.reset(&boxPick);
        bank->BoxDropSound.reset(&boxDrop);
        bank->cashDropSound.reset(&cashDrop);
        // Two tracks make 0 and 1 the valid indices; 2 is the first one past the end.
        bank->BgSound = {Sound_Manager::Clip(&track0), Sound_Manager::Clip(&track1)};
        bank->UpgradesAudiosource = source("Upgrades");
        bank->UnlockAudiosource = source("Unlock");
        bank->PizzaCollectsource = source("PizzaCollect");
        bank->BoxCollectsource = source("BoxCollect");
        bank->BoxDropsource = source("BoxDrop");
        bank->cashDropsource = source("CashDrop");
        bank->LevelTutorialTapSound = source("Tap");
        bank->bgTutorial = source("Music");
        o.setActive(true);
        return *bank;
    }
};

TEST_F(SoundBankTest, StartGivesTheSharedSourcesTheirClips) {
    makeBank();
    world.step();
    EXPECT_EQ(bank->UpgradesAudiosource->clip.get(), &upgrade);
    EXPECT_EQ(bank->UnlockAudiosource->clip.get(), &unlock);
    EXPECT_EQ(bank->PizzaCollectsource->clip.get(), &pickup);
    EXPECT_EQ(bank->BoxCollectsource->clip.get(), &boxPick);
    EXPECT_EQ(bank->BoxDropsource->clip.get(), &boxDrop);
    EXPECT_EQ(bank->cashDropsource->clip.get(), &cashDrop);
    // The tap source is wired like the others, but the start assigns it no clip.
    EXPECT_FALSE(bank->LevelTutorialTapSound->clip);
    EXPECT_FALSE(bank->cashDropsource->isPlaying()); // only the music starts
}

// What the remote-values component would report; the seam takes no captures.
std::string_view remoteText;

// Index 1 plays track1 silently. Index 2 equals the list's size, so track0 plays with one warning.
// The text "abc" fails earlier, in the parse, which logs an error and returns 0; that is a valid
// index, so no warning follows.
TEST_F(SoundBankTest, MusicTrackFollowsTheRemoteChoiceAndFallsBackToTheFirst) {
    struct Case {
        const char* name;
        Sound_Manager::RemoteMusicIndexFn remote;
        std::string_view text; // for the parsing remote
        int track;
        int warnings, errors;
    } const cases[] = {
        {"no remote component", nullptr, "", 0, 0, 0},
        {"no remote value yet", [] { return std::optional<int>(); }, "", 0, 0, 0},
        {"index 0", [] { return std::optional<int>(0); }, "", 0, 0, 0},
        {"index 1", [] { return std::optional<int>(1); }, "", 1, 0, 0},
        {"past the list", [] { return std::optional<int>(2); }, "", 0, 1, 0},
        {"negative", [] { return std::optional<int>(-1); }, "", 0, 1, 0},
        {"text 1", [] { return std::optional<int>(Sound_Manager::ParseTrackIndex(remoteText)); }, "1", 1, 0,
         0},
        {"text abc", [] { return std::optional<int>(Sound_Manager::ParseTrackIndex(remoteText)); }, "abc", 0,
         0, 1},
        {"text 1.5", [] { return std::optional<int>(Sound_Manager::ParseTrackIndex(remoteText)); }, "1.5", 0,
         0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the function and the text it parses must be in place before the step, because the
        // start reads them there.
        world.game.RemoteMusicIndex = c.remote;
        remoteText = c.text;
        // Made anew for each case, so the counts begin at zero.
        LogCapture log;
        makeBank();
        world.step();
        const Sound_Manager::Clip& expected = bank->BgSound[static_cast<size_t>(c.track)];
        EXPECT_EQ(bank->bgTutorial->clip, expected);
        EXPECT_TRUE(bank->bgTutorial->isPlaying());
        EXPECT_EQ(log.count(LogLevel::Warning), c.warnings);
        EXPECT_EQ(log.count(LogLevel::Error), c.errors);
        if (c.warnings + c.errors > 0) {
            EXPECT_TRUE(log.mentions("BgSound"));
        }
        // Removes this bank at once, so the next case does not share the world with it.
        world.destroyImmediate(bank->gameObject());
    }
}

// The whole text has to be a number: "1a" and "0x1" give 0, not 1. Surrounding spaces and a sign
// are accepted, and 99999999999 does not fit an int. As a failure also returns 0, the error line
// is what tells it from a real "0". A negative number such as -3 passes here; the range is checked
// when the bank picks its track.
TEST_F(SoundBankTest, TrackTextMustBeADecimalInteger) {
    struct Case {
        std::string_view text;
        int index;
        bool error;
    } const cases[] = {{"0", 0, false},   {"1", 1, false},         {" 1 ", 1, false}, {"+1", 1, false},
                       {"-3", -3, false}, {"", 0, true},           {"abc", 0, true},  {"1a", 0, true},
                       {"0x1", 0, true},  {"99999999999", 0, true}};
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(Sound_Manager::ParseTrackIndex(c.text), c.index) << '"' << c.text << '"';
        EXPECT_EQ(log.count(LogLevel::Error), c.error ? 1 : 0) << '"' << c.text << '"';
    }
}

TEST_F(SoundBankTest, NoTracksPlaysNothingAndSaysWhichField) {
    LogCapture log;
    // Cleared after the wiring but before the step, so the start meets an empty list.
    makeBank().BgSound.clear();
    world.step();
    EXPECT_FALSE(bank->bgTutorial->isPlaying());
    EXPECT_TRUE(log.mentions("'BgSound'"));
}

} // namespace
