#pragma once
#include "src/foundation/io/JsonField.h"

#include <map>
#include <string>
#include <tuple>

namespace Tavo {

// The "ModsSettings" file: one active flag per pack id, a map per pack kind.
struct ModsSettingsData {
    std::map<std::string, bool> modsActive;
    std::map<std::string, bool> assetPacksActive;
    std::map<std::string, bool> texturePacksActive;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("modsActive", &ModsSettingsData::modsActive),
                          JsonField("assetPacksActive", &ModsSettingsData::assetPacksActive),
                          JsonField("texturePacksActive", &ModsSettingsData::texturePacksActive)};
    }
};

}  // namespace Tavo
