#include "src/world/SpaceCenter.h"

#include "src/parts/rendering/ModelSetup.h"
#include "src/world/Location.h"
#include "src/world/SpaceCenterBuilding.h"
#include "src/world/WorldLocation.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"

#include "src/app/Base.h"

#include <numbers>

namespace Tavo {

namespace {

// From the pad, in the planet frame of a site at the top of the planet.
const Double2 kAssemblyBuildingOffset{-300.0, -8.0};
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

void Put(const Building& building, const engine::Ref<Planet>& planet, Double2 position) {
    if (!building.building || !building.building->location) return;
    building.building->location->SetValue(Location(planet, position, Double2()));
}

}  // namespace

void SpaceCenter::OnStart() {
    Place();
    if (ModelSetup* models = buildings.Get()) models->SetMesh();
}

Location SpaceCenter::AssemblyBuildingLocation() {
    if (!Base::planetLoader) return Location();
    const SpaceCenterData& data = Base::planetLoader->spaceCenter;
    const engine::Ref<Planet> planet = data.Planet();
    if (!planet) return Location();
    // Planet frame, not turned to the local vertical: saves and challenges know it so.
    return Location(planet, data.LaunchPadLocation().position + kAssemblyBuildingOffset, Double2());
}

Location SpaceCenter::AssemblyBuildingGround() {
    if (!Base::planetLoader) return Location();
    const SpaceCenterData& data = Base::planetLoader->spaceCenter;
    const engine::Ref<Planet> planet = data.Planet();
    if (!planet) return Location();
    const Double2 turned = kAssemblyBuildingOffset.Rotate((data.angle - 90.0) * kRadiansPerDegree);
    return Location(planet, GroundBelow(*planet, data.LaunchPadLocation().position + turned), Double2());
}

Double2 SpaceCenter::GroundBelow(const Planet& planet, Double2 point) {
    const double angle = point.AngleRadians();
    return Double2::CosSin(angle, planet.Radius() + planet.GetTerrainHeightAtAngle(angle));
}

void SpaceCenter::Place() {
    if (!Base::planetLoader) return;
    const SpaceCenterData& data = Base::planetLoader->spaceCenter;
    const engine::Ref<Planet> planet = data.Planet();
    // An unknown address leaves both buildings unplaced (an empty location is ignored).
    if (!planet) return;
    const Location assembly = AssemblyBuildingLocation();
    const Double2 pad = data.LaunchPadLocation().position;
    Put(vab, planet, assembly.position);
    Put(launchPad, planet, pad);
    // The pictures stand on the ground, whatever the locations' heights and the site's angle.
    if (SpaceCenterBuilding* building = vab.building.Get())
        building->StandPictureOn(AssemblyBuildingGround().position);
    if (SpaceCenterBuilding* building = launchPad.building.Get())
        building->StandPictureOn(GroundBelow(*planet, pad));
}

}  // namespace Tavo
