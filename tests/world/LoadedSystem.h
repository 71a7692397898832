#pragma once
#include "src/world/maps/MapPlanet.h"
#include "src/world_base/SolarSystemLoader.h"
#include "tests/world/SolarSystemFixture.h"

#include "src/app/Base.h"

#include "engine/core/SceneObject.h"

namespace Tavo::testing {

// Makes a fixture system the loaded one: an inactive loader (it never starts) lists its bodies, and each body
// has its map object, as the flight scene gives them. Base::planetLoader is left pointing at the loader.
inline SolarSystemLoader* RegisterAsLoaded(const SolarSystem& system) {
    auto* holder = engine::SceneObject::Create("Solar System");
    holder->SetActive(false);
    auto* loader = holder->AddComponent<SolarSystemLoader>();
    for (Planet* planet : system.order) {
        loader->planets.Set(planet->codeName, planet);
        auto* map = engine::SceneObject::Create(planet->codeName + " Map")->AddComponent<MapPlanet>();
        map->planet = planet;
        planet->mapPlanet = map;
    }
    Base::planetLoader = loader;
    return loader;
}

}  // namespace Tavo::testing
