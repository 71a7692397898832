#include "src/sharing/PlatformUtilities.h"

namespace Tavo {

// Placeholder bodies until the sharing client lands: no identity.
void PlatformUtilities::Init() {
    initialized = false;
}

std::string PlatformUtilities::MakeLocalId() {
    return {};
}

}  // namespace Tavo
