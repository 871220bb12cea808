/*
 * Checks how the window's settings survive a trip through their store file and how they reach the
 * game. The file tests save and load in a folder of their own while the fixture collects what is
 * logged or reported, so a test can demand silence after a good load and a warning after a bad
 * value. Broken input is put in without saveSettings: as raw bytes, as raw keys, or as a plain
 * file where the folder should be. The last tests cover the vibration switch in the game's store
 * and the rounding of the UI scale.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/window/settings.h"
#include "engine/core/log.h"
#include "engine/core/player_report.h"
#include "engine/save/memory_store.h"
#include "engine/save/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

class SettingsFile : public ::testing::Test {
protected:
    fs::path dir;
    std::vector<std::string> warnings;

    void SetUp() override {
        // The process id and test name keep parallel runs apart. Leftovers are removed but the
        // folder is not created, because a missing folder is one of the cases tested.
        dir = fs::temp_directory_path() / ("salon-settings-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // The lambda captures nothing; the vector reaches it through the user pointer. Info
        // messages are dropped, so an empty vector means that nothing more serious was said.
        const engine::LogSink keep = [](engine::LogLevel level, std::string_view message, void* user) {
            if (level != engine::LogLevel::Info)
                static_cast<std::vector<std::string>*>(user)->emplace_back(message);
        };
        engine::setLogSink(keep, &warnings);
        engine::setPlayerReportSink(keep, &warnings);
    }
    void TearDown() override {
        // Both sinks point into this fixture's vector, so they must be unset before the fixture is
        // destroyed.
        engine::setLogSink(nullptr, nullptr);
        engine::setPlayerReportSink(nullptr, nullptr);
        fs::remove_all(dir);
    }

    // Writes raw keys the way an older or hand-edited file might hold them.
    void writeRaw(const std::function<void(engine::SaveStore&)>& fill) {
        // Going straight to the store skips the clamping in saveSettings, so bad values really
        // land in the file. The store is closed on return, before the test loads the settings.
        std::unique_ptr<engine::SqliteStore> store = engine::SqliteStore::open(settingsFile(dir));
        ASSERT_TRUE(store);
        fill(*store);
    }

    // The quotes are part of the match, so a key does not match inside a longer name.
    bool warned(const std::string& key) const {
        for (const std::string& w : warnings)
            if (w.find("\"" + key + "\"") != std::string::npos) return true;
        return false;
    }
};

TEST_F(SettingsFile, SavedSettingsReadBackTheSame) {
    const Settings changed{false, 0.35f, 0.0f, true, 1.5f};
    std::string error;
    ASSERT_TRUE(saveSettings(dir, changed, error)) << error;
    Settings loaded;
    ASSERT_TRUE(loadSettings(dir, loaded, error)) << error;
    EXPECT_EQ(loaded, changed);
    EXPECT_TRUE(warnings.empty());

    // And back to the defaults: every key is written, not only the changed ones.
    ASSERT_TRUE(saveSettings(dir, Settings{}, error)) << error;
    ASSERT_TRUE(loadSettings(dir, loaded, error)) << error;
    EXPECT_EQ(loaded, Settings{});
}

TEST_F(SettingsFile, MissingFileReadsAsDefaults) {
    // Starts away from the defaults, so the test fails if loading merely leaves the struct
    // untouched.
    Settings loaded{false, 0.1f, 0.1f, true, 2.0f};
    std::string error;
    EXPECT_TRUE(loadSettings(dir, loaded, error)) << error;
    EXPECT_EQ(loaded, Settings{});
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SettingsFile, DamagedFileIsMovedAsideAndReadsAsDefaults) {
    fs::create_directories(dir);
    std::ofstream(settingsFile(dir), std::ios::binary) << "this is not a settings file at all";
    Settings loaded{false, 0.1f, 0.1f, true, 2.0f};
    std::string error;
    EXPECT_TRUE(loadSettings(dir, loaded, error)) << error;
    EXPECT_EQ(loaded, Settings{});
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.front().find(settingsFile(dir).string()), std::string::npos) << warnings.front();

    // The new file works.
    const Settings quiet{true, 0.2f, 0.6f, false, 1.0f};
    ASSERT_TRUE(saveSettings(dir, quiet, error)) << error;
    ASSERT_TRUE(loadSettings(dir, loaded, error));
    EXPECT_EQ(loaded, quiet);
}

TEST_F(SettingsFile, BadValuesReadAsTheirDefaultWithAWarningNamingTheKey) {
    struct Case {
        const char* key;
        int value; // stored as a whole number unless text is given
        const char* text;
    };
    // Volumes and the UI scale are stored in hundredths: 101 would be a volume of 1.01, and 74 and
    // 201 lie one step outside the scale's 0.75 to 2.00. The switches take only 0 or 1. The rows
    // with a text store the wrong type, and their number is ignored.
    const Case cases[] = {
        {"MasterVolume", 101, nullptr}, {"MasterVolume", -1, nullptr}, {"MusicVolume", 250, nullptr},
        {"MusicVolume", 0, "loud"},     {"UiScale", 74, nullptr},      {"UiScale", 201, nullptr},
        {"Vibration", 2, nullptr},      {"Fullscreen", -1, nullptr},   {"Fullscreen", 0, "yes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + (c.text ? c.text : std::to_string(c.value)));
        // A fresh folder and warning list for each case, so the count of one warning below belongs
        // to this key alone.
        fs::remove_all(dir);
        warnings.clear();
        // Every other key holds a good non-default value, which must survive.
        const Settings good{false, 0.3f, 0.2f, true, 1.25f};
        std::string error;
        ASSERT_TRUE(saveSettings(dir, good, error)) << error;
        writeRaw([&](engine::SaveStore& store) {
            if (c.text)
                store.setString(c.key, c.text);
            else
                store.setInt(c.key, c.value);
        });

        Settings loaded;
        ASSERT_TRUE(loadSettings(dir, loaded, error)) << error;
        // Starts from the good values and resets just the damaged field, so a load that falls back
        // to defaults for the whole file would fail here.
        Settings expected = good;
        const Settings defaults;
        const std::string key = c.key;
        if (key == "MasterVolume") expected.masterVolume = defaults.masterVolume;
        if (key == "MusicVolume") expected.musicVolume = defaults.musicVolume;
        if (key == "UiScale") expected.uiScale = defaults.uiScale;
        if (key == "Vibration") expected.vibration = defaults.vibration;
        if (key == "Fullscreen") expected.fullscreen = defaults.fullscreen;
        EXPECT_EQ(loaded, expected);
        EXPECT_EQ(warnings.size(), 1u);
        EXPECT_TRUE(warned(c.key));
    }
}

TEST_F(SettingsFile, EdgesOfEachRangeAreKept) {
    const Settings low{true, 0.0f, 0.0f, false, Settings::kMinUiScale};
    const Settings high{true, 1.0f, 1.0f, true, Settings::kMaxUiScale};
    for (const Settings& s : {low, high}) {
        std::string error;
        ASSERT_TRUE(saveSettings(dir, s, error)) << error;
        Settings loaded;
        ASSERT_TRUE(loadSettings(dir, loaded, error)) << error;
        EXPECT_EQ(loaded, s);
    }
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SettingsFile, OutOfRangeValuesAreClampedWhenSaved) {
    std::string error;
    // 1.7 is saved as 1, -0.5 as 0 and 9 as the largest UI scale. The file then holds only values
    // in range, which is why loading it gives no warning.
    ASSERT_TRUE(saveSettings(dir, Settings{true, 1.7f, -0.5f, false, 9.0f}, error)) << error;
    Settings loaded;
    ASSERT_TRUE(loadSettings(dir, loaded, error)) << error;
    EXPECT_EQ(loaded, (Settings{true, 1.0f, 0.0f, false, Settings::kMaxUiScale}));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SettingsFile, UnusableFolderFailsWithDefaultsAndAMessageNamingIt) {
    // A plain file where the config folder should be.
    fs::create_directories(dir);
    const fs::path notADir = dir / "config";
    std::ofstream(notADir) << "x";
    Settings loaded{false, 0.1f, 0.1f, true, 2.0f};
    std::string error;
    EXPECT_FALSE(loadSettings(notADir, loaded, error));
    // Even a failed load must reset the struct, so the caller is left with usable settings.
    EXPECT_EQ(loaded, Settings{});
    EXPECT_NE(error.find(notADir.string()), std::string::npos) << error;

    // Cleared so that the message from the failed load cannot satisfy the check on the failed
    // save.
    error.clear();
    EXPECT_FALSE(saveSettings(notADir, Settings{}, error));
    EXPECT_NE(error.find(notADir.string()), std::string::npos) << error;
}

TEST(SettingsVibration, TheGameStoreFollowsTheSwitch) {
    engine::MemoryStore game;
    Settings settings;
    settings.vibration = false;
    applyVibration(settings, game);
    EXPECT_EQ(game.typeOf("SettingVibration"), engine::SaveStore::ValueType::Int);
    // The fallback of -1 is neither switch value, so a key that was not written cannot pass for
    // off.
    EXPECT_EQ(game.getInt("SettingVibration", -1), 0);
    settings.vibration = true;
    applyVibration(settings, game);
    EXPECT_EQ(game.getInt("SettingVibration", -1), 1);
    EXPECT_EQ(game.reopen()->getInt("SettingVibration", -1), 1); // durably
}

} // namespace

// The UI scale slider's pixels fall between hundredths: a drag that ends by
// "1.00x" must be 1, not 0.98, and every value lands on the slider's steps.
TEST(SettingsUiScale, SnapsToStepsOfFiveHundredthsInsideTheRange) {
    // In steps of 0.05, 0.98 is 19.6 steps and rounds to 20, giving 1.0; 1.24 is 24.8 steps and
    // rounds to 25, giving 1.25. Values outside the range, such as 0.7 and 2.3, end on its nearest
    // edge.
    const struct {
        float dragged, kept;
    } cases[] = {{0.98f, 1.0f}, {1.0f, 1.0f},  {1.02f, 1.0f},  {1.24f, 1.25f}, {1.26f, 1.25f},
                 {1.6f, 1.6f},  {0.7f, 0.75f}, {0.75f, 0.75f}, {2.0f, 2.0f},   {2.3f, 2.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(snapUiScale(c.dragged), c.kept) << "dragged to " << c.dragged;
}
