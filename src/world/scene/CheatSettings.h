/*
 * Holds one set of cheat switches as plain values that can be compared and stored as JSON.
 * CheatsMenu picks a switch by member pointer, so one toggle routine serves them all.
 */
#pragma once
#include "src/foundation/io/JsonField.h"

#include <tuple>

namespace Tavo::World {

// The sandbox cheat switches, kept with the world settings; all off by default.
struct CheatSettings {
    bool infiniteFuel = false;
    bool noAtmosphericDrag = false;
    bool unbreakableParts = false;
    bool noGravity = false;
    bool noHeatDamage = false;
    bool noBurnMarks = false;
    // This switch and partClipping concern building and have no row in CheatsIndicator.
    bool infiniteBuildArea = false;
    bool partClipping = false;

    friend bool operator==(const CheatSettings&, const CheatSettings&) = default;

    // The strings are the keys in the stored settings: renaming one cuts existing files off from
    // that switch. A new switch needs an entry here to be kept.
    static constexpr auto JsonMembers() {
        return std::tuple{JsonField("infiniteFuel", &CheatSettings::infiniteFuel),
                          JsonField("noAtmosphericDrag", &CheatSettings::noAtmosphericDrag),
                          JsonField("unbreakableParts", &CheatSettings::unbreakableParts),
                          JsonField("noGravity", &CheatSettings::noGravity),
                          JsonField("noHeatDamage", &CheatSettings::noHeatDamage),
                          JsonField("noBurnMarks", &CheatSettings::noBurnMarks),
                          JsonField("infiniteBuildArea", &CheatSettings::infiniteBuildArea),
                          JsonField("partClipping", &CheatSettings::partClipping)};
    }
};

}  // namespace Tavo::World
