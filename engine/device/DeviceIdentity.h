#pragma once
#include <optional>
#include <string>

namespace engine {

// The device's own unique identifier; "n/a" where the device has none (every desktop build).
class DeviceIdentity {
public:
    static constexpr const char* kNone = "n/a";

    static std::string UniqueIdentifier();
    // Tests stand in a device that has an identifier; nullopt restores the real answer.
    static void SetForTesting(std::optional<std::string> identifier);
};

}  // namespace engine
