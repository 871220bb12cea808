#pragma once
// The daily reminder: at its first start in a process it cancels the pending
// one and schedules it again, Hours after now and then every Hours.
#include <string>

#include "engine/core/component.h"

class DailyNotification : public engine::Component {
public:
    std::string channelID = "DailyNotification";
    std::string channelName = "DailyNotificationCH";
    int NotificationID = 1234;
    int Hours = 24;
    std::string MessageText;

    void visitFields(engine::FieldVisitor& v) override;
    void start() override;
};
