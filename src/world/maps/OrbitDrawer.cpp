#include "src/world/maps/OrbitDrawer.h"

namespace Tavo {

// Placeholders until the map's line pools and orbit drawing land.
void OrbitDrawer::DrawTrajectory(const Trajectory&, bool, bool, float) {}
void OrbitDrawer::DrawOrbit(Orbit&, engine::Color, bool, bool, bool, MapLine&) {}
void OrbitDrawer::DrawSegment(Orbit&, double, double, const std::string&, const std::string&, engine::Color,
                              float, float, MapLine&) {}
float OrbitDrawer::GetOrbitAlpha(const Orbit&) {
    return 0.0f;
}
void OrbitDrawer::DrawApsisMarker(const Orbit&, engine::Color, double, double) {}

}  // namespace Tavo
