#pragma once
#include <optional>

namespace engine {

// Whether the device has a network connection, as the platform reports it: some network interface other
// than loopback is up. Nothing is probed outside the device. The answer can be set (tests set it for each
// case; a platform layer that knows better may too).
class NetworkReachability {
public:
    // Any thread.
    static bool IsReachable();
    // A fixed answer, or none to ask the device again.
    static void Set(std::optional<bool> reachable);
};

}  // namespace engine
