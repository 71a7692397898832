/*
 * Defines three shared part-drawing presets; each flag in the braces is matched by position alone.
 */
#include "src/world/scene/PartDrawSettings.h"

namespace Tavo {

PartDrawSettings PartDrawSettings::PickGrid{true, false, false, true, false};
PartDrawSettings PartDrawSettings::Build{true, true, false, false, false};
PartDrawSettings PartDrawSettings::World{true, false, true, false, false};

}  // namespace Tavo
