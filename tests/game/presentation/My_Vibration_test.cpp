/*
 * Checks which haptic pattern is played for a game state and what happens when the vibration
 * setting, the device or the platform stands in the way. Calls go through My_Vibration with a
 * world, which supplies both the stored setting and the haptics. The local platform records what
 * was played and can be told to fail.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/platform/platform_services.h"
#include "engine/save/memory_store.h"
#include "game/presentation/My_Vibration.h"
#include "tests/game/presentation/log_capture.h"

namespace {

using engine::HapticPattern;
using Played = std::vector<HapticPattern>;

struct VibrationTest : ::testing::Test {
    // The store and platform come before the world that is given pointers to them, so they outlive
    // it.
    engine::MemoryStore store;
    engine::LocalPlatform platform;
    engine::World world;

    VibrationTest() {
        world.setStore(&store);
        world.setPlatform(&platform.services());
    }
};

TEST_F(VibrationTest, PlaysThePresetOfTheStateUnlessTheSettingIsZero) {
    // The set field separates a missing setting from a stored 0: missing means vibration is on,
    // and only 0 turns it off.
    struct Case {
        const char* name;
        bool set;
        int setting;
        Played played;
    } const cases[] = {
        {"setting absent", false, 0, {HapticPattern::LightImpact, HapticPattern::Success}},
        {"setting 1", true, 1, {HapticPattern::LightImpact, HapticPattern::Success}},
        {"setting 2", true, 2, {HapticPattern::LightImpact, HapticPattern::Success}},
        {"setting 0", true, 0, {}},
    };
    for (const Case& c : cases) {
        // Clears both the store and the record of played patterns, so no case sees anything from
        // the one before.
        store.deleteAll();
        if (c.set) store.setInt("SettingVibration", c.setting);
        platform.haptics.clear();
        My_Vibration::Vibrate_It(world, My_Vibration::State::Fail);
        My_Vibration::Vibrate_It(world, My_Vibration::State::Success);
        EXPECT_EQ(platform.haptics.played(), c.played) << c.name;
        EXPECT_EQ(store.hasKey("SettingVibration"), c.set) << c.name << ": the game never writes it";
    }
}

TEST_F(VibrationTest, FailingDeviceIsLoggedAndTheCallerGoesOn) {
    presentationtest::LogCapture log;
    platform.haptics.failWith("no rumble motor");
    My_Vibration::Vibrate_It(world, My_Vibration::State::Fail);
    ASSERT_EQ(log.count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.mentions("no rumble motor"));
    // The log line names the pattern as well as the device's reason, so a reader can tell which
    // call failed.
    EXPECT_TRUE(log.mentions("LightImpact"));
}

TEST_F(VibrationTest, NoHapticsDeviceIsQuiet) {
    presentationtest::LogCapture log;
    engine::World bare; // no platform services, no store
    My_Vibration::Vibrate_It(bare, My_Vibration::State::Fail);
    EXPECT_TRUE(log.lines.empty());
}

} // namespace
