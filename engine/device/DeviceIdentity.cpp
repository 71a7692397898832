/*
 * Answers with a process-wide override when one is set and with kNone otherwise; reading and
 * setting take the same mutex.
 */
#include "engine/device/DeviceIdentity.h"

#include <mutex>
#include <utility>

namespace engine {
namespace {

struct Override {
    std::mutex mutex;
    std::optional<std::string> identifier;
};

Override& TestOverride() {
    // Built on first use, so a call from another static's initializer still finds a constructed
    // mutex.
    static Override instance;
    return instance;
}

}  // namespace

std::string DeviceIdentity::UniqueIdentifier() {
    Override& state = TestOverride();
    std::lock_guard lock(state.mutex);
    // Desktop systems give games no stable device identifier.
    return state.identifier.value_or(kNone);
}

void DeviceIdentity::SetForTesting(std::optional<std::string> identifier) {
    Override& state = TestOverride();
    std::lock_guard lock(state.mutex);
    state.identifier = std::move(identifier);
}

}  // namespace engine
