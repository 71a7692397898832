/*
 * Answers from one atomic when it holds 0 or 1, and otherwise walks the system's interface list
 * afresh on each call.
 */
#include "engine/device/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>

namespace engine {

namespace {

// -1: ask the device; 0 or 1: the answer set.
std::atomic<int> fixedAnswer{-1};

bool AnyInterfaceUp() {
    ifaddrs* interfaces = nullptr;
    // A failed query counts as no connection and leaves no list to free.
    if (getifaddrs(&interfaces) != 0) return false;
    bool up = false;
    for (const ifaddrs* at = interfaces; at && !up; at = at->ifa_next) {
        // An interface can be listed without an address, so this test must come before sa_family
        // is read.
        if (!at->ifa_addr) continue;
        const int family = at->ifa_addr->sa_family;
        const unsigned flags = at->ifa_flags;
        up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
             !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(interfaces);
    return up;
}

}  // namespace

bool NetworkReachability::IsReachable() {
    // Loaded once, so a concurrent Set can't change the value between the two tests below.
    const int fixed = fixedAnswer.load();
    return fixed >= 0 ? fixed == 1 : AnyInterfaceUp();
}

void NetworkReachability::Set(std::optional<bool> reachable) {
    fixedAnswer = reachable ? (*reachable ? 1 : 0) : -1;
}

}  // namespace engine
