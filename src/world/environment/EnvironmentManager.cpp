#include "src/world/environment/EnvironmentManager.h"

#include "src/world/WorldView.h"
#include "src/world_base/Planet.h"
#include "src/world_base/WorldParticles.h"

#include "engine/math/Random.h"
#include "engine/render/particles/ParticleSystem.h"

#include <vector>

namespace Tavo::World {

void EnvironmentManager::SpawnGroundParticles(engine::Vector3 position, engine::Vector3 velocity,
                                              engine::Vector3 spread, int count) {
    if (!particle || count <= 0 || !WorldView::main) return;
    const Planet* planet = WorldView::main->ViewLocation().planet.Get();
    if (!planet) return;
    const engine::Color c = planet->GetTerrainColor(WorldView::ToGlobalPosition(position.XY()));
    engine::Random& random = engine::Random::shared();
    std::vector<engine::ParticleSystem::EmitParams> dust(static_cast<std::size_t>(count));
    for (engine::ParticleSystem::EmitParams& p : dust) {
        // Drawn in this order, so one seed gives one cloud.
        const float k = random.Range(0.8f, 1.1f);
        const float r = random.Range(-1.0f, 1.0f);
        p.position = position + spread * r;
        const engine::Vector2 u = random.InsideUnitCircle();
        const float q = random.Range(0.0f, 2.0f);
        p.velocity = velocity + engine::Vector3(u.x, u.y, 0.0f) * q;
        const float w = random.Range(0.5f, 1.0f);
        const float h = random.Range(0.5f, 1.0f);
        const float o = random.Range(0.05f, 0.25f);
        p.startSize = engine::Vector3(w * o, h * o, o);
        p.startColor = engine::Color(c.r * k, c.g * k, c.b * k, 1.0f);
    }
    particle->Spawn(dust);
}

}  // namespace Tavo::World
