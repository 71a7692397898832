/*
 * Spawns, moves and ages particles in the floating-origin world. A Spawn call on a template goes
 * through GetInstance, which finds or clones the live copy in a list shared by the whole class,
 * and emits into that copy's effect. From then on Simulate advances the particles, called from
 * PhysicsUpdate while physics runs in real time and from Update otherwise. Handlers bound in
 * OnStart carry the particles along when the view shifts its origin or frame velocity, and
 * OnDestroy unbinds them.
 */
#include "src/world_base/WorldParticles.h"

#include "src/app/services/WorldTime.h"
#include "src/world/WorldView.h"
#include "src/world_base/Planet.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/templates/CloneObject.h"

#include <algorithm>
#include <cmath>

namespace Tavo::World {
namespace {

constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kEngineSimulationSpeed = 0.001f;  // the engine only draws; this moves them
constexpr float kStillAir = 0.00001f;             // m/s: no direction to drag along below it

engine::Vector3 ToVector3(Double2 v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), 0.0f};
}

}  // namespace

// One list for all templates, built at the first call. It holds references and owns neither
// templates nor copies.
std::vector<WorldParticles::Entry>& WorldParticles::Instances() {
    static std::vector<Entry> instances;
    return instances;
}

// Chooses which of PhysicsUpdate and Update does the stepping, so a particle is never advanced by
// both under one mode. Without a WorldTime it counts as real time.
bool WorldParticles::RealtimePhysics() {
    return !WorldTime::main || WorldTime::main->realtimePhysics.Value();
}

WorldParticles* WorldParticles::GetInstance() {
    std::vector<Entry>& instances = Instances();
    // Entries whose template or copy is gone (a template reloaded, a copy destroyed) are only in the way.
    std::erase_if(instances, [](const Entry& e) { return !e.original || !e.instance; });
    // A template that already has a copy is answered here. Only then is this object looked for
    // among the copies, which are refused, so a copy never gets a copy of its own.
    for (const Entry& e : instances)
        if (e.original.Get() == this) return e.instance.Get();
    for (const Entry& e : instances)
        if (e.instance.Get() == this) {
            engine::Log::Error("Your trying to clone a instance");
            return nullptr;
        }
    auto* copy = engine::CloneObject(*sceneObject())->GetComponent<WorldParticles>();
    if (!copy) return nullptr;
    // This entry is what marks the clone as a copy. Without it, the next call on the template
    // would clone again, and a call on the copy would take it for a template.
    instances.push_back({this, copy});
    if (engine::Engine* engine = engine::Engine::main()) {
        // The handler is bound to the copy and not to the template, and the flag is set on the
        // copy too, so that its own OnDestroy knows to unbind it.
        engine->scenes().sceneUnloaded +=
            engine::Handler<engine::Scene*>::Bind(copy, &WorldParticles::OnSceneUnloaded);
        copy->subscribedToScenes = true;
    }
    return copy;
}

void WorldParticles::OnSceneUnloaded(engine::Scene* /*scene*/) {
    // Any unload ends this copy's time as the template's instance; the next spawn makes a new one.
    std::erase_if(Instances(), [this](const Entry& e) { return e.instance.Get() == this; });
    if (engine::Engine* engine = engine::Engine::main())
        engine->scenes().sceneUnloaded -=
            engine::Handler<engine::Scene*>::Bind(this, &WorldParticles::OnSceneUnloaded);
    // Tells OnDestroy that the scene handler is already gone. The copy itself is not destroyed
    // here; it only stops being found by GetInstance.
    subscribedToScenes = false;
}

void WorldParticles::Spawn(std::span<const engine::ParticleSystem::EmitParams> particles) {
    WorldParticles* instance = GetInstance();
    if (!instance || !instance->effect) return;
    for (const engine::ParticleSystem::EmitParams& params : particles) instance->effect->Emit(params, 1);
}

void WorldParticles::Spawn(std::span<const PositionAndVelocity> particles) {
    WorldParticles* instance = GetInstance();
    if (!instance || !instance->effect) return;
    // With a fixed step of 0.02 s the factor is 1.02, so a velocity of 50 is emitted as 51.
    const float speedUp = RealtimePhysics() ? 1.0f + engine::Time::fixedDeltaTime() : 1.0f;
    for (const auto& [position, velocity] : particles) {
        engine::ParticleSystem::EmitParams params;
        params.position = position;
        params.velocity = velocity * speedUp;
        instance->effect->Emit(params, 1);
    }
}

void WorldParticles::OnStart() {
    if (WorldView::main) {
        // The view is remembered so that OnDestroy unbinds from the one bound here, even if
        // WorldView::main has changed by then.
        subscribedView = WorldView::main;
        subscribedView->onPositionOffset +=
            engine::Handler<engine::Vector2>::Bind(this, &WorldParticles::OnPositionOffset);
        subscribedView->onVelocityOffset +=
            engine::Handler<engine::Vector2>::Bind(this, &WorldParticles::OnVelocityOffset);
    }
    if (effect) effect->simulationSpeed = kEngineSimulationSpeed;
}

void WorldParticles::OnDestroy() {
    if (subscribedView) {
        subscribedView->onPositionOffset -=
            engine::Handler<engine::Vector2>::Bind(this, &WorldParticles::OnPositionOffset);
        subscribedView->onVelocityOffset -=
            engine::Handler<engine::Vector2>::Bind(this, &WorldParticles::OnVelocityOffset);
    }
    if (subscribedToScenes)
        if (engine::Engine* engine = engine::Engine::main())
            engine->scenes().sceneUnloaded -=
                engine::Handler<engine::Scene*>::Bind(this, &WorldParticles::OnSceneUnloaded);
}

// Particle positions are in scene coordinates, so when the origin moves, each living particle must
// take the same shift or it would jump against the world.
void WorldParticles::OnPositionOffset(engine::Vector2 offset) {
    if (!effect) return;
    const engine::Vector3 shift(offset.x, offset.y, 0.0f);
    for (engine::ParticleSystem::Particle& p : effect->particles()) p.position += shift;
}

// Velocities are relative to the scene frame, so a change of frame has to reach the living
// particles as well as those emitted later.
void WorldParticles::OnVelocityOffset(engine::Vector2 offset) {
    if (!effect) return;
    const engine::Vector3 shift(offset.x, offset.y, 0.0f);
    for (engine::ParticleSystem::Particle& p : effect->particles()) p.velocity += shift;
}

void WorldParticles::PhysicsUpdate() {
    if (RealtimePhysics()) Simulate(engine::Time::fixedDeltaTime());
}

void WorldParticles::Update() {
    if (RealtimePhysics() || !effect) return;
    const double speed = WorldTime::main ? WorldTime::main->timewarpSpeed : 1.0;
    // Frame time turned into world time: a frame of 0.02 s at a warp speed of 5 is a step of 0.1
    // s.
    const float dt = static_cast<float>(engine::Time::deltaTime() * speed);
    Simulate(dt);
    if (!WorldView::main) return;
    // Simulate moves a particle by its own velocity alone. In this mode the frame's velocity
    // offset is added on top over the same dt: an offset of 30 for 0.1 s moves every particle by
    // 3.
    const engine::Vector3 drift = ToVector3(WorldView::main->velocityOffset.Value()) * dt;
    for (engine::ParticleSystem::Particle& p : effect->particles()) p.position += drift;
}

// Density and gravity are taken once, at the view's location, and used for every particle. Without
// a view or a planet the density stays 0 and drag takes nothing off.
void WorldParticles::Simulate(float dt) {
    if (!effect || effect->particleCount() == 0) return;
    engine::Vector3 gravity;
    float density = 0.0f;
    engine::Vector3 airVelocity;  // of the scene frame through the air
    if (WorldView::main) {
        const Location& view = WorldView::main->ViewLocation();
        if (const Planet* planet = view.planet.Get()) {
            density = static_cast<float>(planet->GetAtmosphericDensity(view.Height()));
            if (!gas || density == 0.0f) gravity = ToVector3(planet->GetGravity(view.position));
        }
        airVelocity = ToVector3(WorldView::main->velocityOffset.Value());
    }
    const engine::Vector3 gravityStep = gravity * dt;
    const float dragFactor = dt * density * drag;
    for (engine::ParticleSystem::Particle& p : effect->particles()) {
        // Velocity changes before position, so a particle at rest under a gravity of -10 has
        // velocity -1 after a step of 0.1 s and has already moved by -0.1.
        p.velocity += gravityStep;
        p.position += p.velocity * dt;
        p.remainingLifetime -= dt;
        if (drag > 0.0f) {
            const engine::Vector3 w = airVelocity + p.velocity;
            const float airspeed = w.Magnitude();
            if (airspeed > kStillAir) {
                // A long step (time warp) would take off more than the airspeed and send the particle
                // back faster than it came; at most it comes to rest in the air.
                const float slowing = std::min(dragFactor * w.SqrMagnitude(), airspeed);
                // Drag acts on the velocity through the air, w, and grows with its square. With a
                // dragFactor of 0.01, an airspeed of 10 loses 1 and becomes 9; an airspeed of 200
                // would lose 400, is held to 200 and ends at 0. Dividing by airspeed makes w a
                // direction, which is why nearly still air is skipped above.
                p.velocity -= w * slowing / airspeed;
            }
        }
        // Turns the particle to face its travel in the scene frame: a velocity of (1, 1) gives 45
        // degrees.
        p.rotation = std::atan2(p.velocity.y, p.velocity.x) * kRadiansToDegrees;
    }
}

}  // namespace Tavo::World
