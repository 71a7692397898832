#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Tavo::World {

class WorldParticles;

// Shows the planets around the view in the flight scene and raises ground dust near the surface.
class EnvironmentManager : public engine::Behaviour {
public:
    engine::Ref<WorldParticles> particle;  // the dust template

    // `count` dust particles of the view planet's terrain colour at a scene position, spread along
    // `spread` either way, moving at `velocity` plus a little random motion.
    void SpawnGroundParticles(engine::Vector3 position, engine::Vector3 velocity, engine::Vector3 spread,
                              int count);
};

}  // namespace Tavo::World
