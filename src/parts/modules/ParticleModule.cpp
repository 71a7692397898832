#include "src/parts/modules/ParticleModule.h"

#include "src/world/scene/BuildFeatureFlags.h"
#include "src/world_base/WorldParticles.h"

#include "engine/core/assets/Resources.h"

namespace Tavo {

void ParticleModule::OnCreate() {
    if (atStart) Spawn();
}

void ParticleModule::Spawn() {
    // This build spawns nothing; what a burst does with the new particles on is still to be decided.
    static_assert(!World::BuildFeatureFlags::HasNewParticles, "particle bursts are not built yet");
}

std::vector<World::WorldParticles*> ParticleModule::AllParticles() {
    return engine::Resources::LoadAll<World::WorldParticles>("");
}

}  // namespace Tavo
