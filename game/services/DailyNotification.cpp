#include "game/services/DailyNotification.h"

#include "engine/core/field_visitor.h"

// Skeleton: the rate-us services fill this in.

void DailyNotification::visitFields(engine::FieldVisitor& v) {
    v.visit("channelID", channelID);
    v.visit("channelName", channelName);
    v.visit("NotificationID", NotificationID);
    v.visit("Hours", Hours);
    v.visit("MessageText", MessageText);
}
void DailyNotification::start() {}
