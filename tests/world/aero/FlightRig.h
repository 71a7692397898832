#pragma once
#include "src/parts/PartHolder.h"
#include "src/parts/rendering/BurnMarkManager.h"
#include "src/world/Physics.h"
#include "src/world/Rocket.h"
#include "src/world/WorldLoader.h"
#include "src/world/WorldLocation.h"
#include "src/world/aero/Aero_Rocket.h"
#include "src/world/aero/HeatManager.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/physics/RigidBody.h"

#include <vector>

namespace Tavo::testing {

// A stand-in rocket that flies: its rigid body's simulated flag is its physics mode, and placing it
// places the body's centre of mass, as the world objects' test box does.
class FlyingRocket : public Rocket {
public:
    bool PhysicsMode() const override { return rb2d && rb2d->simulated(); }
    void SetLocalPosition(engine::Vector2 position) override {
        rb2d->SetPosition(position - (rb2d->worldCenterOfMass() - rb2d->position()));
    }
    void SetLocalVelocity(engine::Vector2 velocity) override { rb2d->SetVelocity(velocity); }
    void AddLocalVelocity(engine::Vector2 delta) override { rb2d->SetVelocity(rb2d->velocity() + delta); }
    void SetPhysicsMode(bool physicsMode) override {
        rb2d->SetSimulated(physicsMode);
        if (!physicsMode) rb2d->SetAngularVelocity(0.0f);
    }
    engine::Vector2 LocalVelocity() const override { return rb2d->velocity(); }
};

struct FlightRocket {
    Rocket* rocket = nullptr;
    engine::RigidBody* body = nullptr;
    WorldLocation* location = nullptr;
    Physics* physics = nullptr;
    World::Drag::Aero_Rocket* aero = nullptr;
    World::Drag::HeatManager* heating = nullptr;
};

// The parts as one flying rocket of `mass` tonnes, loaded, with its body, location and physics wired as the
// world objects' templates wire them, and its aero: the game's "Aero" template when the resources hold one
// (`fromTemplate`), else the bare components. The caller places it (`physics->SetLocationAndState`).
inline FlightRocket MakeFlightRocket(StandInRockets& rockets, const std::vector<Part*>& parts,
                                     const std::vector<std::pair<int, int>>& joints, float mass,
                                     bool fromTemplate = false) {
    FlightRocket made;
    made.rocket = rockets.MakeRocket<FlyingRocket>(parts, joints);
    engine::SceneObject* object = made.rocket->sceneObject();
    engine::SceneObject* holder = engine::SceneObject::Create("Holder", object->transform());
    made.body = object->AddComponent<engine::RigidBody>();
    made.body->SetMass(mass);
    made.location = object->AddComponent<WorldLocation>();
    made.rocket->rb2d = made.body;
    made.rocket->location = made.location;
    made.physics = object->AddComponent<Physics>();
    auto* loader = object->AddComponent<WorldLoader>();
    loader->location = made.location;
    loader->holder = holder;
    loader->loadDistance = 1e9;
    loader->SetInitialLoaded(true);
    made.physics->location = made.location;
    made.physics->loader = loader;
    made.rocket->physics = made.physics;

    World::Drag::Aero_Rocket* aero = nullptr;
    if (fromTemplate)
        if (auto* shipped = engine::Resources::Load<World::Drag::Aero_Rocket>("Aero"))
            aero = engine::CloneObject(*shipped, object->transform());
    if (!aero) {
        engine::SceneObject* child = engine::SceneObject::Create("Aero", object->transform());
        auto* heating = child->AddComponent<World::Drag::HeatManager>();
        aero = child->AddComponent<World::Drag::Aero_Rocket>();
        aero->heatManager = heating;
        aero->burnManager = child->AddComponent<BurnMarkManager>();
    }
    aero->rocket = made.rocket;
    made.rocket->aero = aero;
    made.aero = aero;
    made.heating = aero->heatManager.Get();
    if (made.heating) made.heating->OnSetParts(parts);
    return made;
}

}  // namespace Tavo::testing
