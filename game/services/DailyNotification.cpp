/*
 * Asks for notification permission, registers the channel, clears what was pending and queues one
 * repeating reminder. The flag that blocks a second run lives in the world's ServiceInstances
 * rather than in the component, so another DailyNotification in the same world finds it set and
 * returns. A failed cancel is logged and does not stop the scheduling after it.
 */
#include "game/services/DailyNotification.h"

#include <chrono>
#include <string>

#include "engine/core/field_visitor.h"
#include "engine/core/world.h"
#include "engine/platform/platform_services.h"
#include "game/services/ServiceInstances.h"
#include "game/services/service_log.h"

namespace {

// The notification's title: the application's product name.
constexpr const char* kProductName = "Salon";

} // namespace

void DailyNotification::visitFields(engine::FieldVisitor& v) {
    v.visit("channelID", channelID);
    v.visit("channelName", channelName);
    v.visit("NotificationID", NotificationID);
    v.visit("Hours", Hours);
    v.visit("MessageText", MessageText);
}

void DailyNotification::start() {
    bool& isOnceDone = ServiceInstances::of(world()).DailyNotification_isOnceDone;
    if (isOnceDone) return;
    const engine::PlatformServices& platform = world().platform();
    engine::Notifications& notifications = engine::orNull(platform.notifications);

    // The answer is not awaited: the channel and the reminder follow at once.
    notifications.requestPermission();
    notifications.registerChannel({channelID, channelName, "Generic notifications"});

    std::string error;
    if (notifications.cancelAll(&error))
        serviceLog(world(), "Notification: Daily Notification Canceled.");
    else
        serviceLog(world(), "Notification: Exception in Scheduling..." + error);

    // The string is shared by both calls, so text left by a failed cancel must not end up in the
    // schedule's message.
    error.clear();
    // Zero or less would give no usable repeat interval; nothing is scheduled then, though the old
    // reminders are already gone.
    if (Hours < 1) {
        serviceLog(world(), "Notification: Exception in Creating..." +
                                std::string("DailyNotification.Hours is ") + std::to_string(Hours) +
                                ", it must be at least 1");
    } else {
        engine::Notification reminder;
        reminder.id = NotificationID;
        reminder.channel = channelID;
        reminder.title = kProductName;
        reminder.text = MessageText;
        reminder.firstFire = engine::orNull(platform.wallClock).now() + std::chrono::hours(Hours);
        reminder.repeatEvery = std::chrono::hours(Hours);
        if (notifications.schedule(reminder, &error))
            serviceLog(world(), "Notification: Scheduled Success.");
        else
            serviceLog(world(), "Notification: Exception in Creating..." + error);
    }
    // Reached after a failed schedule too, so there is no second try while the flag stays set.
    isOnceDone = true;
}
