/*
 * Checks the small device services from both sides: the game's side calls through the interfaces,
 * the test's side reads or sets the concrete backend behind them. LocalPlatform owns those
 * backends and hands out pointers to them, so a change on one side must be visible on the other
 * without any copying. The system's own connectivity check is only called, since its result
 * depends on the machine.
 */
#include <gtest/gtest.h>

#include "engine/platform/platform_services.h"

namespace {

TEST(Haptics, RecordingBackendKeepsPatternsInOrderAndCanFail) {
    engine::RecordingHaptics haptics;
    // Played through the interface, as the game would, while the recording object is used to set
    // failures and read the list.
    engine::Haptics& h = haptics;
    EXPECT_TRUE(h.play(engine::HapticPattern::LightImpact));
    EXPECT_TRUE(h.play(engine::HapticPattern::Success));
    haptics.failWith("no rumble motor");
    std::string error;
    EXPECT_FALSE(h.play(engine::HapticPattern::LightImpact, &error));
    EXPECT_EQ(error, "no rumble motor");
    // A failed play is recorded too: three calls, two successes, three entries. The list shows
    // what was asked for, not what was felt.
    EXPECT_EQ(haptics.played(), (std::vector<engine::HapticPattern>{engine::HapticPattern::LightImpact,
                                                                    engine::HapticPattern::Success,
                                                                    engine::HapticPattern::LightImpact}));
    EXPECT_EQ(engine::hapticPatternName(engine::HapticPattern::LightImpact), "LightImpact");
    EXPECT_EQ(engine::hapticPatternName(engine::HapticPattern::Success), "Success");
}

TEST(LocalPlatform, EveryServiceIsThereAndRecordsWhatTheGameAsked) {
    engine::LocalPlatform platform;
    const engine::PlatformServices& s = platform.services();
    // ASSERT, since the pointers are dereferenced below.
    ASSERT_TRUE(s.haptics && s.connectivity && s.urlOpener && s.screenSleep && s.appControl);

    EXPECT_TRUE(s.connectivity->isOnline());
    platform.connectivity.setOnline(false);
    EXPECT_FALSE(s.connectivity->isOnline());

    EXPECT_TRUE(s.urlOpener->open("https://example.org/privacy"));
    EXPECT_EQ(platform.urlOpener.opened(), (std::vector<std::string>{"https://example.org/privacy"}));

    EXPECT_EQ(s.screenSleep->timeout(), engine::ScreenSleep::kSystemSetting);
    s.screenSleep->setTimeout(engine::ScreenSleep::kNeverSleep);
    EXPECT_EQ(platform.screenSleep.timeout(), engine::ScreenSleep::kNeverSleep);

    EXPECT_FALSE(platform.appControl.quitRequested());
    s.appControl->quit();
    EXPECT_TRUE(platform.appControl.quitRequested());

    s.haptics->play(engine::HapticPattern::Success);
    EXPECT_EQ(platform.haptics.played().size(), 1u);
}

TEST(SystemConnectivity, AnswersWithoutBlockingOrThrowing) {
    // The machine's answer depends on where the tests run; it must simply come.
    engine::SystemConnectivity connectivity;
    (void)connectivity.isOnline();
}

} // namespace
