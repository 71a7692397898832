#pragma once
#include "src/world/Rocket.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace Tavo {

namespace World {
class WorldParticles;
}

// A part's burst of particles (a number of particles of one kind, with a velocity range), spawned by the
// part's events. This build has no new particles, so spawning does nothing.
class ParticleModule : public engine::Behaviour, public Rocket::I_Rocket {
public:
    engine::Ref<World::WorldParticles> particle;  // a template
    float velocityRange = 0.0f;
    std::int32_t particleCount = 0;
    engine::Ref<Rocket> rocket;
    bool atStart = false;

    void SetRocket(Rocket* value) override { rocket = value; }
    // Bound to part events in templates.
    void Spawn();

    // Every particle template among the built-in resources, to choose `particle` from.
    static std::vector<World::WorldParticles*> AllParticles();

    ParticleModule() { SkipFrameCallbacks(); }

protected:
    void OnCreate() override;
};

}  // namespace Tavo
