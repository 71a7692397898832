#pragma once
#include "src/world_base/Difficulty.h"
#include "src/world_base/SolarSystemReference.h"

#include "src/foundation/io/JsonField.h"

#include <tuple>

namespace Tavo {

// "WorldSettings.txt" of a world: the parts the solar-system loader reads. Mode, play time and cheats
// join as the worlds code arrives.
struct WorldSettings {
    SolarSystemReference solarSystem;
    Difficulty difficulty;

    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("solarSystem", &WorldSettings::solarSystem),
                          JsonField("difficulty", &WorldSettings::difficulty)};
    }
};

}  // namespace Tavo
