/*
 * Holds waiting notifications in memory. schedule() and cancelAll() only edit the list, and poll()
 * compares it with the clock, passes due entries to the sender and then drops or re-times them.
 */
#include "engine/platform/scheduled_notifications.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/platform_services.h"

namespace engine {

void ScheduledNotifications::registerChannel(const NotificationChannel& channel) {
    auto same = std::find_if(channels_.begin(), channels_.end(),
                             [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (same != channels_.end())
        *same = channel;
    else
        channels_.push_back(channel);
}

bool ScheduledNotifications::cancelAll(std::string*) {
    pending_.clear();
    return true;
}

bool ScheduledNotifications::schedule(const Notification& notification, std::string* error) {
    // Checked before the list is touched, so a refused call leaves an earlier notification with
    // the same id in place.
    if (notification.repeatEvery.count() < 0) {
        if (error)
            *error = "notification " + std::to_string(notification.id) + ": a negative repeat interval";
        return false;
    }
    // An id is held at most once: scheduling it again replaces the waiting entry.
    std::erase_if(pending_, [&](const Notification& n) { return n.id == notification.id; });
    pending_.push_back(notification);
    return true;
}

void ScheduledNotifications::poll() {
    if (pending_.empty()) return;
    const WallTime now = orNull(clock_).now();
    for (size_t i = 0; i < pending_.size();) {
        Notification& n = pending_[i];
        if (n.firstFire > now) {
            ++i;
            continue;
        }
        std::string error;
        if (sender_.show(n, error)) {
            ++shown_;
        } else if (!failureTold_) {
            failureTold_ = true;
            logWarning("notifications: \"" + n.title + "\" was not shown: " + error +
                       "; reminders stay off for this run");
        }
        // A one-shot leaves the list whether or not it was shown. Erasing moves the next entry
        // into slot i, so i stays put. Past this check the interval is positive, which lets the
        // loop below end: due 10:00, hourly, polled at 12:30 gives 13:00.
        if (n.repeatEvery.count() <= 0) {
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // One notice for a run of missed repeats (a machine that slept), not a burst.
        while (n.firstFire <= now)
            n.firstFire += n.repeatEvery;
        ++i;
    }
}

} // namespace engine
