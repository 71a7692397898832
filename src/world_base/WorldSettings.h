/*
 * Gathers the parts of a world's settings into one value, whose defaults also serve WorldReference
 * when no settings file can be read.
 */
#pragma once
#include "src/world_base/Difficulty.h"
#include "src/world_base/SolarSystemReference.h"
#include "src/world_base/WorldMode.h"
#include "src/world_base/WorldPlaytime.h"

#include "src/world/scene/CheatSettings.h"

#include "src/foundation/io/JsonField.h"

#include <tuple>

namespace Tavo {

// "WorldSettings.txt" of a world: its solar system, mode, difficulty, play time and sandbox cheats.
struct WorldSettings {
    SolarSystemReference solarSystem;
    WorldMode mode;
    Difficulty difficulty;
    WorldPlaytime playtime;
    World::CheatSettings cheats;

    // Only the fields listed here are loaded and saved. The strings are the keys in the file, so
    // changing one leaves that part of existing worlds unread.
    static constexpr auto JsonMembers() {
        return std::tuple{
            JsonField("solarSystem", &WorldSettings::solarSystem), JsonField("mode", &WorldSettings::mode),
            JsonField("difficulty", &WorldSettings::difficulty),
            JsonField("playtime", &WorldSettings::playtime), JsonField("cheats", &WorldSettings::cheats)};
    }
};

}  // namespace Tavo
