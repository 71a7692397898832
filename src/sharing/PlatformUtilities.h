#pragma once
#include <string>

namespace Tavo {

// Where the sharing identity comes from: a hash of the device's identifier, or of a local id made once.
class PlatformUtilities {
public:
    std::string SocialToken;
    bool initialized = false;
    bool useSocial = false;

    void Init();
    static std::string MakeLocalId();
};

}  // namespace Tavo
