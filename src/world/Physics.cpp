#include "src/world/Physics.h"

#include "src/world/I_PhysicsObject.h"
#include "src/world/Orbit.h"
#include "src/world/WorldLoader.h"
#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"
#include "src/world/scene/CheatsMenu.h"
#include "src/world_base/Planet.h"

#include "src/app/services/WorldTime.h"

#include "engine/core/Handler.h"
#include "engine/core/Time.h"

namespace Tavo {

namespace {

engine::Vector2 Narrow(Double2 v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y)};
}

}  // namespace

bool Physics::RealtimePhysics() {
    return WorldTime::main ? WorldTime::main->realtimePhysics.Value() : true;
}

double Physics::Now() {
    return WorldTime::Now();
}

// An object without distance loading is always present.
bool Physics::Loaded() const {
    return loader ? loader->Loaded() : true;
}

bool Physics::PhysicsMode() const {
    I_PhysicsObject* object = PhysicsObject();
    return object && object->PhysicsMode();
}

I_PhysicsObject* Physics::PhysicsObject() const {
    if (physicsObjectOwner_) return physicsObject_;
    physicsObject_ = GetComponent<I_PhysicsObject>();
    physicsObjectOwner_ = dynamic_cast<engine::Component*>(physicsObject_);
    return physicsObjectOwner_ ? physicsObject_ : nullptr;
}

void Physics::SetPhysicsMode(bool physicsMode) {
    I_PhysicsObject* object = PhysicsObject();
    if (!object || !location || physicsMode == object->PhysicsMode()) return;
    if (physicsMode) {
        // Without a trajectory (a location never set) the body starts from the published location.
        if (trajectory && !trajectory->paths.empty()) location->SetValue(trajectory->GetLocation(Now()));
        PlaceBody();
        object->SetPhysicsMode(true);
        trajectory.reset();
    } else {
        placed_ = true;
        location->position.SetValue(WorldView::ToGlobalPosition(object->LocalPosition()));
        location->velocity.SetValue(WorldView::ToGlobalVelocity(object->LocalVelocity()));
        object->SetPhysicsMode(false);
        if (location->planet.Value())
            trajectory = Trajectory::CreateTrajectory(location->Value());
        else
            trajectory.reset();
    }
}

void Physics::SetLocationAndState(const Location& newLocation, bool physicsMode) {
    if (!location) return;
    location->SetValue(newLocation);
    I_PhysicsObject* object = PhysicsObject();
    if (physicsMode) {
        if (object) {
            PlaceBody();
            object->SetPhysicsMode(true);
        }
        trajectory.reset();
    } else {
        placed_ = true;
        if (object) object->SetPhysicsMode(false);
        if (location->planet.Value())
            trajectory = Trajectory::CreateTrajectory(location->Value());
        else
            trajectory.reset();
    }
}

Trajectory Physics::GetTrajectory() const {
    if (!PhysicsMode()) return trajectory ? *trajectory : Trajectory();
    return Trajectory::CreateTrajectory(TrajectoryStartLocation());
}

Location Physics::TrajectoryStartLocation() const {
    Location now = location->Value();
    const engine::Vector2 velocity = PhysicsObject()->LocalVelocity();
    const float dt = engine::Time::deltaTime();
    now.position = now.position - Double2(velocity.x * dt, velocity.y * dt);
    return now;
}

void Physics::OnCreate() {
    if (!WorldView::main) return;
    WorldView::main->onPositionOffset +=
        engine::Handler<engine::Vector2>::Bind(this, &Physics::OnPositionOffset);
    WorldView::main->onVelocityOffset +=
        engine::Handler<engine::Vector2>::Bind(this, &Physics::OnVelocityOffset);
}

void Physics::PlaceBody() {
    I_PhysicsObject* object = PhysicsObject();
    if (!object || !location) return;
    object->SetLocalPosition(WorldView::ToLocalPosition(location->position.Value()));
    object->SetLocalVelocity(WorldView::ToLocalVelocity(location->velocity.Value()));
    placed_ = true;
}

void Physics::OnStart() {
    // A body made in physics mode stays wherever it was created (and is moved by every origin shift from
    // there) until it is placed, and in physics mode the body is what the location is read from. So one
    // whose location was set directly is put there before the mode rule runs: otherwise the next step
    // reads a far-off place, the planet's centre when the view stands at it, where gravity is NaN.
    if (!placed_ && location && location->planet.Value() && PhysicsMode()) PlaceBody();
    if (WorldTime::main)
        WorldTime::main->realtimePhysics.OnChange() +=
            engine::Handler<>::Bind(this, &Physics::OnRealtimePhysics);
    else
        OnRealtimePhysics();
    if (loader) {
        loader->onLoadedChange_Before +=
            engine::Handler<bool, bool>::Bind(this, &Physics::OnLoadedChange_Before);
        loader->onLoadedChange_After +=
            engine::Handler<bool, bool>::Bind(this, &Physics::OnLoadedChange_After);
    }
}

void Physics::OnDestroy() {
    if (WorldView::main) {
        WorldView::main->onPositionOffset -=
            engine::Handler<engine::Vector2>::Bind(this, &Physics::OnPositionOffset);
        WorldView::main->onVelocityOffset -=
            engine::Handler<engine::Vector2>::Bind(this, &Physics::OnVelocityOffset);
    }
    if (WorldTime::main)
        WorldTime::main->realtimePhysics.OnChange() -=
            engine::Handler<>::Bind(this, &Physics::OnRealtimePhysics);
    if (loader) {
        loader->onLoadedChange_Before -=
            engine::Handler<bool, bool>::Bind(this, &Physics::OnLoadedChange_Before);
        loader->onLoadedChange_After -=
            engine::Handler<bool, bool>::Bind(this, &Physics::OnLoadedChange_After);
    }
}

void Physics::ReadLocationFromBody(const I_PhysicsObject& object, WorldLocation& published) {
    // What WorldLocation::SetValue does, without building a location twice a step: this runs for every
    // object in physics mode in every step and frame.
    const Double2 position = WorldView::ToGlobalPosition(object.LocalPosition());
    const Double2 velocity = WorldView::ToGlobalVelocity(object.LocalVelocity());
    const engine::Ref<Planet>& planet =
        WorldView::main ? WorldView::main->ViewLocation().planet : published.planet.Value();
    const Planet* next = planet.Get();
    if (!next) return;
    // Assigning an equal value changes nothing (no filter is set on locations); before a step the body is
    // mostly where the last frame left it.
    if (published.planet.Value().Get() != next) published.planet.SetValue(planet);
    if (!(published.position.Value() == position)) published.position.SetValue(position);
    if (!(published.velocity.Value() == velocity)) published.velocity.SetValue(velocity);
}

bool Physics::InStableOrbit() const {
    const Planet* planet = location->planet.Value().Get();
    if (!planet) return false;
    bool success = false;
    const std::shared_ptr<Orbit> orbit = Orbit::TryCreateOrbit(location->Value(), false, false, success);
    return success && orbit && orbit->periapsis > planet->OrbitRadius();
}

void Physics::PhysicsUpdate() {
    WorldLocation* published = location.Get();
    I_PhysicsObject* object = published ? PhysicsObject() : nullptr;
    if (!object || !object->PhysicsMode()) return;
    ReadLocationFromBody(*object, *published);
    const Planet* planet = published->planet.Value().Get();
    if (!planet) return;
    // Cheating away gravity must not drop objects out of their orbits.
    if (World::CheatsMenu::Current().noGravity && !InStableOrbit()) return;
    const Double2 gravity = planet->GetGravity(published->position.Value());
    object->AddLocalVelocity(Narrow(gravity) * engine::Time::fixedDeltaTime());
}

bool Physics::OutsideItsSOI(const WorldLocation& published) {
    const Planet* planet = published.planet.Value().Get();
    if (!planet) return false;
    const Double2 position = published.position.Value();
    // Planet::IsOutsideSOI, with the distance kept for the satellites below.
    const double distance = position.magnitude();
    if (distance > planet->SOI) return true;
    // A satellite's sphere never comes closer to the centre than its periapsis less its radius: well
    // inside that, its place on its orbit need not be worked out.
    for (const engine::Ref<Planet>& satellite : planet->satellites) {
        const Planet* moon = satellite.Get();
        if (moon == nullptr) continue;
        if (moon->orbit && distance < (moon->orbit->periapsis - moon->SOI) * (1.0 - 1e-9)) continue;
        if (moon->IsInsideSOI(position)) return true;
    }
    return false;
}

void Physics::Update() {
    WorldLocation* published = location.Get();
    if (!published) return;
    if (I_PhysicsObject* object = PhysicsObject(); object && object->PhysicsMode()) {
        ReadLocationFromBody(*object, *published);
        if (!OutsideItsSOI(*published)) return;
        // The new trajectory's first section ends at once; dropping it continues in the new frame.
        SetPhysicsMode(false);
        if (trajectory) trajectory->RemoveFirstPath();
    }
    UpdateOnRails();
}

void Physics::UpdateOnRails() {
    // An object whose location was never set has nothing to follow.
    if (!trajectory || trajectory->paths.empty()) return;
    const double now = Now();
    trajectory->CheckEncounters();
    trajectory->CheckPathEnd(now);
    location->SetValue(trajectory->GetLocation(now));
    I_PhysicsObject* object = PhysicsObject();
    if (!object) return;
    if (Loaded()) object->SetLocalPosition(WorldView::ToLocalPosition(location->position.Value()));
    const Planet* planet = location->planet.Value().Get();
    const Double2 velocity = location->velocity.Value();
    const bool moving = velocity.x != 0.0 || velocity.y != 0.0;
    if (moving && planet && planet->IsInsideTerrain(location->position.Value(), 0.5))
        object->OnTerrainCollision();
}

void Physics::OnPositionOffset(engine::Vector2 delta) {
    I_PhysicsObject* object = PhysicsObject();
    if (!object || !location) return;
    if (object->PhysicsMode())
        object->SetLocalPosition(object->LocalPosition() + delta);
    else
        object->SetLocalPosition(WorldView::ToLocalPosition(location->position.Value()));
}

void Physics::OnVelocityOffset(engine::Vector2 delta) {
    if (PhysicsMode()) PhysicsObject()->AddLocalVelocity(delta);
}

void Physics::OnRealtimePhysics() {
    SetPhysicsMode(RealtimePhysics() && Loaded());
}

void Physics::OnLoadedChange_Before(bool loaded, bool) {
    if (PhysicsMode()) SetPhysicsMode(loaded && RealtimePhysics());
}

void Physics::OnLoadedChange_After(bool loaded, bool) {
    if (!PhysicsMode()) SetPhysicsMode(loaded && RealtimePhysics());
}

}  // namespace Tavo
