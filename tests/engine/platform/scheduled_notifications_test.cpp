/*
 * Drives reminders with a clock that moves only when told. ScheduledNotifications keeps the
 * pending entries, and each poll compares them with the clock and passes what is due to a sender,
 * here one that records or refuses. The last test uses the real D-Bus sender, pointed at a bus
 * that does not exist, and therefore changes the process environment and puts it back.
 */
#include "engine/platform/scheduled_notifications.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/dbus_notification_sender.h"

namespace {

using namespace std::chrono_literals;

// Counts refused attempts in tries as well, while shown holds only what was accepted, so repeated
// failures can be told from no attempt at all.
struct RecordingSender final : engine::NotificationSender {
    std::vector<std::string> shown;
    std::string failWith;
    int tries = 0;
    bool show(const engine::Notification& n, std::string& error) override {
        ++tries;
        if (!failWith.empty()) {
            error = failWith;
            return false;
        }
        shown.push_back(n.text);
        return true;
    }
};

// Collects log lines of any level. The log has a single sink, so only one capture can be active at
// a time, and its end leaves no sink installed.
struct CapturedLog {
    std::vector<std::string> lines;
    CapturedLog() { engine::setLogSink(&CapturedLog::sink, this); }
    ~CapturedLog() { engine::setLogSink(nullptr, nullptr); }
    static void sink(engine::LogLevel, std::string_view m, void* self) {
        static_cast<CapturedLog*>(self)->lines.emplace_back(m);
    }
};

// The id is fixed, so two reminders made here replace each other when both are scheduled. The
// first one falls due 24 hours after the given time.
engine::Notification daily(engine::WallTime from, std::string text = "come back") {
    engine::Notification n;
    n.id = 1234;
    n.channel = "DailyNotification";
    n.title = "Salon";
    n.text = std::move(text);
    n.firstFire = from + 24h;
    n.repeatEvery = 24h;
    return n;
}

TEST(ScheduledNotifications, AReminderShowsWhenDueThenEveryIntervalAndARescheduleReplacesIt) {
    engine::GameWallClock clock;
    RecordingSender sender;
    engine::ScheduledNotifications notifications(sender, &clock);
    ASSERT_TRUE(notifications.schedule(daily(clock.now())));
    notifications.poll();
    clock.advance(std::chrono::duration_cast<std::chrono::seconds>(24h - 1s));
    notifications.poll();
    EXPECT_TRUE(sender.shown.empty()) << "a second early";
    // Exactly 24 hours after scheduling the reminder is due. The first poll shows it and moves it
    // to 48 hours, so the second poll at the same time finds nothing.
    clock.advance(1s);
    notifications.poll();
    notifications.poll();
    EXPECT_EQ(sender.shown.size(), 1u) << "once when due";
    // The clock now stands at 96 hours, past the times at 48 and 72 and level with the one at 96.
    // One notice covers them, and the next time must lie strictly after now, or the following poll
    // would show another.
    clock.advance(24h * 3); // asleep for three days: one notice, not three
    notifications.poll();
    EXPECT_EQ(sender.shown.size(), 2u);
    ASSERT_EQ(notifications.pending().size(), 1u);
    EXPECT_GT(notifications.pending()[0].firstFire, clock.now());

    // Every start cancels and schedules again: the next reminder counts from it.
    ASSERT_TRUE(notifications.cancelAll());
    EXPECT_TRUE(notifications.pending().empty());
    ASSERT_TRUE(notifications.schedule(daily(clock.now(), "again")));
    // Counted from an hour later, this one is due 25 hours from now. It takes the place of "again"
    // under the shared id.
    ASSERT_TRUE(notifications.schedule(daily(clock.now() + 1h, "later")));
    ASSERT_EQ(notifications.pending().size(), 1u) << "the same id replaces";
    EXPECT_EQ(notifications.pending()[0].text, "later");
}

TEST(ScheduledNotifications, ASenderThatCannotShowIsToldOnceAndTheGameGoesOn) {
    engine::GameWallClock clock;
    RecordingSender sender;
    sender.failWith = "no session bus";
    engine::ScheduledNotifications notifications(sender, &clock);
    ASSERT_TRUE(notifications.schedule(daily(clock.now())));
    CapturedLog log;
    // Each day's poll tries the sender anew, three times in all, but the reason is logged only the
    // first time, so a desktop without notifications does not fill the log.
    for (int day = 0; day < 3; ++day) {
        clock.advance(24h);
        notifications.poll();
    }
    EXPECT_EQ(sender.tries, 3);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("no session bus"), std::string::npos) << log.lines[0];
}

TEST(DBusNotificationSender, WithoutASessionBusItFailsWithAReasonAndDoesNotTryAgain) {
    const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied at once, because a later setenv may invalidate the pointer from getenv. Afterwards
    // the pointer serves only to tell whether the variable was set.
    const std::string savedValue = saved ? saved : "";
    // Cleared as well, since the session bus socket is commonly found under this directory, and a
    // real bus there would defeat the test.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string runtimeValue = runtime ? runtime : "";
    // A bus address where nothing listens.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/salon-test-bus", 1);
    ::unsetenv("XDG_RUNTIME_DIR");
    {
        engine::DBusNotificationSender sender("Salon");
        engine::Notification n = daily(engine::WallTime{});
        std::string error;
        EXPECT_FALSE(sender.show(n, error));
        EXPECT_NE(error.find("no session bus"), std::string::npos) << error;
        std::string again;
        // The second call gives the same reason, word for word, as the first.
        EXPECT_FALSE(sender.show(n, again));
        EXPECT_EQ(again, error);
    }
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    {
        // A new sender is needed because the previous one remembers its failure. With both
        // variables gone, the reason names the variable that is missing.
        engine::DBusNotificationSender sender("Salon");
        std::string error;
        EXPECT_FALSE(sender.show(daily(engine::WallTime{}), error));
        EXPECT_NE(error.find("DBUS_SESSION_BUS_ADDRESS"), std::string::npos) << error;
    }
    // Later tests in this process share the environment. A variable that was unset at the
    // beginning needs no action, as both are unset by now.
    if (saved) ::setenv("DBUS_SESSION_BUS_ADDRESS", savedValue.c_str(), 1);
    if (runtime) ::setenv("XDG_RUNTIME_DIR", runtimeValue.c_str(), 1);
}

} // namespace
