// A window plugs into a game session: its stick walks the player, its frame
// driver runs every step (so a script run in the window draws each frame), and
// a real-clock frame advances the clock by the time that passed.
#include "app/game_session.h"

#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace {

// Gives the same value on each sample, so the player is pushed steadily; the default of zero is a
// stick at rest.
struct HeldStick final : engine::JoystickSource {
    glm::vec2 value{0.0f};
    glm::vec2 sample(const engine::Time&) override { return value; }
};

// Counts its frames, runs each on the headless clock, and ends the game after `limit`.
struct CountingDriver final : FrameDriver {
    int frames = 0;
    int limit = 1000;
    bool runFrame(GameSession& game) override {
        // Tested before counting, so frames holds only the frames let through: with a limit of 5,
        // the sixth call returns false and frames stays 5.
        if (frames >= limit) return false;
        ++frames;
        return game.frame();
    }
};

struct SessionDevicesTest : ::testing::Test {
    GameSession game;
    SessionOptions options() {
        SessionOptions o;
        o.contentDir = std::string(SALON_TEST_DATA_DIR) + "/app/walk_content";
        return o;
    }
    // Returns a copy of the position, so an earlier result stays fixed while the player walks. It
    // needs a started game with a "Player" object, as the result of find is used unchecked.
    glm::vec3 player() { return game.world().find("Player")->transform().position(); }
};

TEST_F(SessionDevicesTest, TheWindowsStickMovesThePlayerAndTheScriptTakesOverWhenItIsTaken) {
    HeldStick stick;
    stick.value = {0.0f, 1.0f};
    SessionOptions o = options();
    o.devices.joystick = &stick;
    ASSERT_TRUE(game.start(o)) << (game.errors().empty() ? "" : game.errors().front());
    const glm::vec3 start = player();
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(game.step());
    EXPECT_GT(glm::length(player() - start), 0.5f) << "the held stick walks the player";

    // Null unplugs the window's stick in mid-game. Nothing in the test moves the script's stick,
    // so 30 more steps must leave the player in place, within 0.05.
    game.setJoystickSource(nullptr);
    const glm::vec3 there = player();
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(game.step());
    EXPECT_LT(glm::length(player() - there), 0.05f) << "the script's stick rests";
}

TEST_F(SessionDevicesTest, EveryStepGoesThroughTheDriverAndItsEndEndsTheGame) {
    CountingDriver driver;
    driver.limit = 5;
    SessionOptions o = options();
    o.devices.driver = &driver;
    ASSERT_TRUE(game.start(o));
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(game.step());
    EXPECT_EQ(driver.frames, 5);
    // Equal to driver.frames, so the session runs no frame of its own beside the driver's.
    EXPECT_EQ(game.world().time().frameCount, 5u);
    EXPECT_FALSE(game.step());
    ASSERT_FALSE(game.errors().empty());
    EXPECT_NE(game.errors().front().find("ended in the window"), std::string::npos) << game.errors().front();
}

TEST_F(SessionDevicesTest, TheDriverStaysPluggedInAcrossARestart) {
    CountingDriver driver;
    SessionOptions o = options();
    o.devices.driver = &driver;
    ASSERT_TRUE(game.start(o));
    // restart() is not given the options again, so the session itself has to keep the driver from
    // start(). The count of 1 below also shows that neither call runs a frame through it.
    ASSERT_TRUE(game.restart(7));
    ASSERT_TRUE(game.step());
    EXPECT_EQ(driver.frames, 1);
}

TEST_F(SessionDevicesTest, ARealClockFrameAdvancesByTheTimeThatPassedClamped) {
    ASSERT_TRUE(game.start(options()));
    ASSERT_TRUE(game.frame(0.05));
    EXPECT_NEAR(game.world().time().time, 0.05, 1e-6);
    ASSERT_TRUE(game.frame(3.0));
    EXPECT_NEAR(game.world().time().time, 0.05 + game.world().config().maxFrameTime, 1e-6)
        << "a long stall counts as one clamped frame";
    ASSERT_TRUE(game.frame());
    // The 0.15 is the first 0.05 plus a clamped 0.1, so this line holds only while maxFrameTime is
    // 0.1.
    EXPECT_NEAR(game.world().time().time, 0.15 + game.world().config().headlessFrameTime, 1e-6);
}

} // namespace
