#include "src/world/scene/CrewModule.h"

namespace Tavo {

void CrewModule::DrawStats(StatsMenu&, const PartDrawSettings&) {}

}  // namespace Tavo
