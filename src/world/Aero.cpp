#include "src/world/Aero.h"

namespace Tavo::World::Drag {

float Aero::GetHeatTolerance(HeatTolerance level) {
    switch (level) {
        case HeatTolerance::Low:
            return 400;
        case HeatTolerance::Mid:
            return 1000;
        case HeatTolerance::High:
            return 6000;
    }
    // Saved files may hold any number.
    return 0;
}

}  // namespace Tavo::World::Drag
