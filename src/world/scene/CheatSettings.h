#pragma once

namespace Tavo::World {

// The sandbox cheat switches, kept with the world settings; all off by default.
struct CheatSettings {
    bool infiniteFuel = false;
    bool noAtmosphericDrag = false;
    bool unbreakableParts = false;
    bool noGravity = false;
    bool noHeatDamage = false;
    bool noBurnMarks = false;
    bool infiniteBuildArea = false;
    bool partClipping = false;
};

}  // namespace Tavo::World
