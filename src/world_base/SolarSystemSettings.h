#pragma once
#include "src/foundation/io/JsonField.h"

#include <tuple>

namespace Tavo {

// "Import_Settings.txt" of a custom solar system: which built-in content it loads under its own.
struct SolarSystemSettings {
    bool includeDefaultPlanets = false;
    bool includeDefaultHeightmaps = true;
    bool includeDefaultTextures = true;
    bool hideStarsInAtmosphere = true;  // kept and written for the player's files

    static constexpr auto JsonMembers() {
        return std::tuple{
            JsonField("includeDefaultPlanets", &SolarSystemSettings::includeDefaultPlanets),
            JsonField("includeDefaultHeightmaps", &SolarSystemSettings::includeDefaultHeightmaps),
            JsonField("includeDefaultTextures", &SolarSystemSettings::includeDefaultTextures),
            JsonField("hideStarsInAtmosphere", &SolarSystemSettings::hideStarsInAtmosphere)};
    }
};

}  // namespace Tavo
