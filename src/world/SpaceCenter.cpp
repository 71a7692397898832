#include "src/world/SpaceCenter.h"

#include "src/parts/rendering/ModelSetup.h"
#include "src/world/Location.h"
#include "src/world/SpaceCenterBuilding.h"
#include "src/world/WorldLocation.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"

#include "src/app/Base.h"

namespace Tavo {

namespace {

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
    // Planet frame, not turned to the local vertical.
    return Location(planet, data.LaunchPadLocation().position + Double2(-300.0, -8.0), Double2());
}

void SpaceCenter::Place() {
    if (!Base::planetLoader) return;
    const SpaceCenterData& data = Base::planetLoader->spaceCenter;
    const engine::Ref<Planet> planet = data.Planet();
    // An unknown address leaves both buildings unplaced (an empty location is ignored).
    if (!planet) return;
    const Location assembly = AssemblyBuildingLocation();
    Put(vab, planet, assembly.position);
    Put(launchPad, planet, data.LaunchPadLocation().position);
}

}  // namespace Tavo
