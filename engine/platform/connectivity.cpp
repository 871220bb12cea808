/*
 * Walks the system's interface list and stops at the first one that counts as a connection; a list
 * that cannot be read means offline.
 */
#include "engine/platform/connectivity.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {

bool SystemConnectivity::isOnline() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool online = false;
    for (ifaddrs* a = list; a && !online; a = a->ifa_next) {
        // An interface may have no address, so that is tested before the family is read.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) ||
            !(a->ifa_flags & IFF_RUNNING))
            continue;
        const int family = a->ifa_addr->sa_family;
        online = family == AF_INET || family == AF_INET6;
    }
    // The loop ends through its condition, not a return, so the list is always freed here.
    freeifaddrs(list);
    return online;
}

} // namespace engine
