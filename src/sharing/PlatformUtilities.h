#pragma once
#include <string>

namespace Tavo {

// Where the sharing identity comes from: a hash of the device's identifier, or of a local id made once and
// kept in the preferences. The identity is never logged.
class PlatformUtilities {
public:
    static constexpr const char* kLocalIdPreference = "local_sharing_id";
    static constexpr const char* kNoLocalId = "None";

    std::string SocialToken;
    bool initialized = false;
    // The games-service sign-in is not built: always off.
    bool useSocial = false;

    void Init();
    // 16 characters of [a-z0-9] from the shared random generator, then the whole seconds since 1970 (UTC).
    static std::string MakeLocalId();
};

}  // namespace Tavo
