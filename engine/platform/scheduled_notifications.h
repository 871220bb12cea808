#pragma once
// Local notifications kept by the platform layer: the schedule lives in this
// object, and poll() shows each notification whose moment has come through a
// sender (the desktop's notification service), then moves a repeating one on
// by its interval. Nothing outlives the program: once the game is closed no
// reminder comes, and the next start cancels and schedules again anyway.
//
// A sender that cannot show anything (no session bus, no notification
// service) says so once in the log; the schedule goes on quietly and the
// game never sees a failure.
#include <string>
#include <vector>

#include "engine/platform/notifications.h"
#include "engine/platform/wall_clock.h"

namespace engine {

class NotificationSender {
public:
    virtual ~NotificationSender() = default;
    // False, with `error` saying why, when the notification could not be shown.
    virtual bool show(const Notification& notification, std::string& error) = 0;
};

class ScheduledNotifications final : public Notifications {
public:
    // Null `clock` reads as the machine's clock; both must outlive this object.
    ScheduledNotifications(NotificationSender& sender, const WallClock* clock = nullptr)
        : sender_(sender), clock_(clock) {}

    void requestPermission() override {}
    void registerChannel(const NotificationChannel& channel) override;
    bool cancelAll(std::string* error = nullptr) override;
    bool schedule(const Notification& notification, std::string* error = nullptr) override;

    // Shows what is due by now; the app calls it once a frame.
    void poll();

    const std::vector<Notification>& pending() const { return pending_; }
    int shown() const { return shown_; }

private:
    NotificationSender& sender_;
    const WallClock* clock_;
    std::vector<NotificationChannel> channels_;
    std::vector<Notification> pending_;
    int shown_ = 0;
    bool failureTold_ = false;
};

} // namespace engine
