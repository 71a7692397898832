#include "src/sharing/PlatformUtilities.h"

#include "src/foundation/util/Hash128.h"

#include "engine/core/Log.h"
#include "engine/device/DeviceIdentity.h"
#include "engine/device/Preferences.h"
#include "engine/math/Random.h"

#include <chrono>
#include <exception>
#include <string_view>

namespace Tavo {

void PlatformUtilities::Init() {
    try {
        std::string identifier = engine::DeviceIdentity::UniqueIdentifier();
        if (identifier == engine::DeviceIdentity::kNone) {
            identifier = engine::Preferences::GetString(kLocalIdPreference, kNoLocalId);
            if (identifier == kNoLocalId) {
                identifier = MakeLocalId();
                engine::Preferences::SetString(kLocalIdPreference, identifier);
            }
        }
        SocialToken = Hash128::Hex(identifier);
        initialized = true;
    } catch (const std::exception& e) {
        initialized = false;
        engine::Log::Exception(e);
    }
}

std::string PlatformUtilities::MakeLocalId() {
    static constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
    engine::Random& random = engine::Random::shared();
    std::string id;
    for (int i = 0; i < 16; ++i)
        id += kAlphabet[static_cast<std::size_t>(random.Range(0, static_cast<int>(kAlphabet.size())))];
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    return id + std::to_string(seconds.count());
}

}  // namespace Tavo
