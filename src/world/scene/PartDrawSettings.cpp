#include "src/world/scene/PartDrawSettings.h"

namespace Tavo {

const PartDrawSettings PartDrawSettings::PickGrid{true, false, false, true, false};
const PartDrawSettings PartDrawSettings::Build{true, true, false, false, false};
const PartDrawSettings PartDrawSettings::World{true, false, true, false, false};

}  // namespace Tavo
