#pragma once
#include <string>

namespace Tavo {

// Shared designs opened from links. `deeplinkUrl_Loaded` names the last link whose design was loaded in
// this run; "[none]" until one is.
class DeepLinkHandler {
public:
    static constexpr const char* kNone = "[none]";
    static inline std::string deeplinkUrl_Loaded = kNone;
};

}  // namespace Tavo
