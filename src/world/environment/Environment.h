#pragma once
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace Tavo {

class AtmosphereMesh;
class DynamicTerrain;
class Planet;

// What the flight scene shows of one planet: its holder (placed relative to the view), and below it the
// planet's terrain and air band when the planet has them.
class Environment {
public:
    engine::Ref<Planet> planet;
    engine::Ref<engine::Transform> holder;   // codeName + " Environment", under the manager
    engine::Ref<DynamicTerrain> terrain;     // none without terrain
    engine::Ref<AtmosphereMesh> atmosphere;  // none without atmosphere visuals
};

}  // namespace Tavo
