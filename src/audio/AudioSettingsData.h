#pragma once
#include "src/foundation/io/JsonField.h"

#include <tuple>

namespace Tavo {

// The record of the "AudioSettings" file (AudioSettings::Data), members in file order; both 0 to 1.
struct AudioSettingsData {
    float soundVolume = 1;
    float musicVolume = 1;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("soundVolume", &AudioSettingsData::soundVolume),
                          JsonField("musicVolume", &AudioSettingsData::musicVolume)};
    }
};

}  // namespace Tavo
