#pragma once
// Desktop notifications over the session bus: each one is a Notify call to
// the desktop's notification service (org.freedesktop.Notifications). The bus
// is reached on the first notification; with no session bus, or no service
// on it, show() says why and every later call fails at once without trying
// again, so a desktop without notifications costs one log line in all.
#include <string>

#include "engine/platform/scheduled_notifications.h"

struct DBusConnection;

namespace engine {

class DBusNotificationSender final : public NotificationSender {
public:
    explicit DBusNotificationSender(std::string appName) : appName_(std::move(appName)) {}
    ~DBusNotificationSender() override;
    DBusNotificationSender(const DBusNotificationSender&) = delete;
    DBusNotificationSender& operator=(const DBusNotificationSender&) = delete;

    bool show(const Notification& notification, std::string& error) override;

private:
    bool connect(std::string& error);

    std::string appName_;
    DBusConnection* connection_ = nullptr;
    bool unavailable_ = false;
    std::string why_;
};

} // namespace engine
