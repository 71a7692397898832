#include "src/app/services/RemoteConfig.h"

namespace Tavo {

bool RemoteConfig::GetBool(std::string_view key, bool defaultValue) {
    const RemoteConfig* config = main.Get();
    return config ? config->BoolValue(key, defaultValue) : defaultValue;
}

bool RemoteConfig::BoolValue(std::string_view /*key*/, bool defaultValue) const {
    return defaultValue;
}

void RemoteConfig::OnCreate() {
    main = this;
}

}  // namespace Tavo
