#pragma once
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace Tavo {

class DynamicTerrain;
class Planet;

// A planet's permanent presence on the map: the holder everything of the planet is drawn at, and its low
// detail terrain where it has one.
struct MapPlanetEnvironment {
    engine::Ref<Planet> planet;
    engine::Ref<engine::Transform> holder;
    engine::Ref<DynamicTerrain> terrain;  // none for a plain disc
};

}  // namespace Tavo
