/*
 * Walks the system's interface list and stops at the first entry that qualifies; a failed listing
 * is logged and counts as no connection.
 */
#include "platform/device/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include "platform/log/Log.h"

namespace device {

bool HasNetworkInterfaceUp() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        logging::Warning("Device > cannot list the network interfaces; taken as offline");
        return false;
    }
    bool found = false;
    for (const ifaddrs* at = interfaces; at != nullptr && !found; at = at->ifa_next) {
        // getifaddrs leaves the address null for an interface that has none, so this comes before
        // the family is read.
        if (at->ifa_addr == nullptr) continue;
        const int family = at->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = at->ifa_flags;
        found = (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
    }
    freeifaddrs(interfaces);
    return found;
}

}  // namespace device
