/*
 * Runs the main menu's service objects against a headless platform and a controllable wall clock.
 * The daily reminder is checked through the notifications the platform keeps: it is cancelled,
 * then scheduled from the current time, once per world. A second world on the same platform plays
 * the next process. The last test looks at which consent layouts are shown and what their button
 * does.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/platform/platform_services.h"
#include "engine/scene/template.h"
#include "game/services/ATTDialog.h"
#include "game/services/CustomATT.h"
#include "game/services/DailyNotification.h"
#include "tests/game/presentation/log_capture.h"
#include "tests/game/support/game_content_fixture.h"

namespace {

using namespace std::chrono_literals;

// The main menu's services from the content, on a world whose wall clock
// follows its time; the notifications the headless platform keeps.
struct MainMenuServicesTest : gametest::GameContentFixture {
    engine::LocalPlatform platform;
    engine::GameWallClock clock;
    // A copy of the platform's services with the clock replaced. It is a member because the world
    // is given its address.
    engine::PlatformServices services;

    void SetUp() override {
        GameContentFixture::SetUp();
        services = platform.services();
        // Wall time moves along with world time; advance() then adds jumps of hours without
        // running frames.
        clock.follow([this] { return world.time().time; });
        services.wallClock = &clock;
        world.setPlatform(&services);
    }
    // Builds the menu from its template and runs a frame so that its components start. A missing
    // template is recorded as a failure and gives null, because gtest's ASSERT macros work only in
    // functions returning void; callers assert on the result.
    engine::GameObject* menu() {
        const engine::Template* t = library->findTemplate("services/MainMenuServices");
        if (!t) ADD_FAILURE() << "no services/MainMenuServices template";
        engine::GameObject* o = t ? engine::instantiate(*t) : nullptr;
        world.step();
        return o;
    }
};

TEST_F(MainMenuServicesTest, TheReminderIsCancelledAndScheduledOnceAnHourCountAfterTheStart) {
    presentationtest::LogCapture log;
    // Moves the clock off its starting point, so a reminder counted from there instead of from now
    // would fail the check below.
    clock.advance(3h);
    ASSERT_NE(menu(), nullptr);
    EXPECT_TRUE(platform.notifications.permissionRequested());
    ASSERT_EQ(platform.notifications.channels().size(), 1u);
    const engine::NotificationChannel& channel = platform.notifications.channels()[0];
    EXPECT_EQ(channel.id, "DailyNotification");
    EXPECT_EQ(channel.name, "DailyNotificationCH");
    EXPECT_EQ(channel.description, "Generic notifications");
    // The cancel comes even when nothing is pending, which lets a start replace a reminder left by
    // an earlier run.
    EXPECT_EQ(platform.notifications.cancels(), 1);
    ASSERT_EQ(platform.notifications.pending().size(), 1u);
    const engine::Notification& reminder = platform.notifications.pending()[0];
    EXPECT_EQ(reminder.id, 1234);
    EXPECT_EQ(reminder.channel, "DailyNotification");
    EXPECT_EQ(reminder.title, "Salon");
    EXPECT_FALSE(reminder.text.empty());
    EXPECT_EQ(reminder.repeatEvery, 24h);
    // Measured after the frame, when the clock may have moved on a little since the scheduling,
    // hence a range just under 24 h and not an exact value.
    const auto firstIn = reminder.firstFire - clock.now();
    EXPECT_GT(firstIn, 24h - 1s);
    EXPECT_LE(firstIn, 24h);
    EXPECT_TRUE(log.mentions("Orvanta: Notification: Daily Notification Canceled."));
    EXPECT_TRUE(log.mentions("Orvanta: Notification: Scheduled Success."));
}

// The clock is an hour further and the later component asks for 2 hours, so if either it or the
// second menu scheduled anything, the first fire time would change.
TEST_F(MainMenuServicesTest, ALaterReminderComponentInTheSameProcessDoesNothing) {
    ASSERT_NE(menu(), nullptr);
    const auto firstFire = platform.notifications.pending().at(0).firstFire;
    clock.advance(1h);
    presentationtest::LogCapture log;
    auto& later = world.createObject("LaterScene").addComponent<DailyNotification>();
    later.Hours = 2;
    world.step();
    ASSERT_NE(menu(), nullptr); // the main menu again, as after a return to it
    EXPECT_EQ(platform.notifications.cancels(), 1);
    ASSERT_EQ(platform.notifications.pending().size(), 1u);
    EXPECT_EQ(platform.notifications.pending()[0].firstFire, firstFire);
    EXPECT_FALSE(log.mentions("Notification:"));
}

// The once-only rule ends with the world: the new one cancels and schedules again. The first
// reminder is due about 24 h after the clock's start, the second at 5 + 24 = 29 h, so more than 4
// h later, and it replaces the first.
TEST_F(MainMenuServicesTest, TheNextProcessCancelsThePendingReminderAndSchedulesItFromItsOwnStart) {
    ASSERT_NE(menu(), nullptr);
    const auto firstFire = platform.notifications.pending().at(0).firstFire;
    // A new process: a world of its own on the same device.
    gametest::GameWorld next;
    next.setStore(&store);
    engine::GameWallClock nextClock;
    nextClock.advance(5h);
    // Shares the device's notifications with the first world but gets its own clock.
    engine::PlatformServices nextServices = platform.services();
    nextServices.wallClock = &nextClock;
    next.setPlatform(&nextServices);
    auto& reminder = next.createObject("Menu").addComponent<DailyNotification>();
    reminder.MessageText = "back";
    next.step();
    EXPECT_EQ(platform.notifications.cancels(), 2);
    ASSERT_EQ(platform.notifications.pending().size(), 1u);
    // This clock follows no world, so it has stood still since the start and the time can be
    // compared exactly.
    EXPECT_EQ(platform.notifications.pending()[0].firstFire, nextClock.now() + 24h);
    EXPECT_GT(platform.notifications.pending()[0].firstFire, firstFire + 4h);
    // The clock and the services were declared after the world and are destroyed before it, so the
    // objects have to go while both still exist.
    next.destroyAllObjects();
}

TEST_F(MainMenuServicesTest, AReminderWithNoIntervalIsNotScheduledAndSaysWhy) {
    presentationtest::LogCapture log;
    auto& reminder = world.createObject("Menu").addComponent<DailyNotification>();
    // Has to be set before the step, in which the component starts and schedules.
    reminder.Hours = 0;
    world.step();
    EXPECT_TRUE(platform.notifications.pending().empty());
    EXPECT_TRUE(log.mentions("Notification: Exception in Creating...DailyNotification.Hours is 0"));
}

TEST_F(MainMenuServicesTest, TheConsentPanelsShowTheirLayoutsAndOkOnlyLogs) {
    engine::GameObject* services = menu();
    ASSERT_NE(services, nullptr);
    engine::GameObject* att = world.find("MainMenuServices/ATTDialog");
    ASSERT_NE(att, nullptr);
    // Active in the hierarchy means the parents are active too, so the layout is really shown; for
    // the hidden one its own flag is enough.
    EXPECT_TRUE(world.find("MainMenuServices/ATTDialog/Landscape")->activeInHierarchy()) << "a wide window";
    EXPECT_FALSE(world.find("MainMenuServices/ATTDialog/Portrait")->activeSelf());
    EXPECT_TRUE(world.find("MainMenuServices/CustomATT/Portrait")->activeInHierarchy());
    presentationtest::LogCapture log;
    // Called directly in place of a button press; the log line is the effect checked.
    att->getComponent<ATTDialog>()->OKClicked();
    EXPECT_TRUE(log.mentions("Orvanta: Showing ATT Dialog."));
}

} // namespace
