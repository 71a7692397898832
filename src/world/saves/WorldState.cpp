/*
 * Supplies the map position and map target a new WorldState starts with, both taken from the space
 * centre of the open world's system.
 */
#include "src/world/saves/WorldState.h"

#include "src/world/saves/WorldAddress.h"
#include "src/world_base/Planet.h"
#include "src/world_base/SolarSystemLoader.h"

#include "src/app/Base.h"
#include "src/app/services/WorldBaseManager.h"

namespace Tavo {
namespace {

// The loader, while a world is open.
const SolarSystemLoader* OpenWorldSystem() {
    // The loader alone doesn't prove that a world is open, so insideWorld is checked first; null
    // sends both defaults to their fallback.
    const WorldBaseManager* worldBase = Base::worldBase.Get();
    if (!worldBase || !worldBase->insideWorld.Value()) return nullptr;
    return Base::planetLoader.Get();
}

}  // namespace

Double3 WorldState::DefaultMapPosition() {
    const SolarSystemLoader* system = OpenWorldSystem();
    if (!system) return Double3(0.0, 0.0, 0.0);
    const Location pad = system->spaceCenter.LaunchPadLocation();
    if (!pad.planet) return Double3(0.0, 0.0, 0.0);
    // The third value is the view distance, not a coordinate: a pad at (5, 315000) gives (5,
    // 315000, 30000).
    return Double3(pad.position.x, pad.position.y, 30000.0);
}

std::optional<std::string> WorldState::DefaultMapAddress() {
    const SolarSystemLoader* system = OpenWorldSystem();
    if (!system) return std::nullopt;
    return WorldAddress::PlanetAddress(system->spaceCenter.address);
}

}  // namespace Tavo
