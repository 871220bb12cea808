/*
 * Keeps at most one pending notification per id: scheduling an id again drops the old entry and
 * appends the new one last.
 */
#include "engine/platform/notifications.h"

#include <algorithm>

namespace engine {

bool StoredNotifications::schedule(const Notification& notification, std::string*) {
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                  [&](const Notification& n) { return n.id == notification.id; }),
                   pending_.end());
    pending_.push_back(notification);
    return true;
}

} // namespace engine
