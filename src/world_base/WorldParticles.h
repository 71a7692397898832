#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/particles/ParticleSystem.h"

#include <span>
#include <utility>
#include <vector>

namespace engine {
class Scene;
}

namespace Tavo {

class WorldView;

namespace World {

// Particles that live in the floating-origin world: they fall under the view planet's gravity (a gas only
// outside the air), slow in the air, follow the scene's origin and frame shifts and keep running in time
// warp. The engine's own simulation is all but stopped; this advances the particles itself. A template
// (an object with this and its ParticleSystem) is spawned from through one live copy, made on first use
// and dropped when a scene is unloaded.
class WorldParticles : public engine::Behaviour {
public:
    using PositionAndVelocity = std::pair<engine::Vector3, engine::Vector3>;

    engine::Ref<engine::ParticleSystem> effect;
    float drag = 0.0f;  // 0: no drag
    bool gas = false;   // buoyant inside an atmosphere

    // Called on a template: one particle per set, from its live copy.
    void Spawn(std::span<const engine::ParticleSystem::EmitParams> particles);
    // Called on a template: one particle per pair, at the position with the velocity (a little faster
    // while physics runs in real time).
    void Spawn(std::span<const PositionAndVelocity> particles);

    // The template's live copy, made when there is none. Null, with an error in the log, when called on
    // a live copy itself.
    WorldParticles* GetInstance();

    // One step of dt seconds of world time over every particle, under the view planet.
    void Simulate(float dt);

protected:
    void OnStart() override;
    void PhysicsUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Entry {
        engine::Ref<WorldParticles> original;  // the template
        engine::Ref<WorldParticles> instance;
    };
    static std::vector<Entry>& Instances();
    static bool RealtimePhysics();

    void OnPositionOffset(engine::Vector2 offset);
    void OnVelocityOffset(engine::Vector2 offset);
    void OnSceneUnloaded(engine::Scene* scene);

    engine::Ref<WorldView> subscribedView;
    bool subscribedToScenes = false;
};

}  // namespace World
}  // namespace Tavo
