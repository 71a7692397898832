#pragma once
#include "src/world/I_PhysicsObject.h"
#include "src/world/Physics.h"
#include "src/world/WorldLoader.h"
#include "src/world/WorldLocation.h"
#include "src/world/WorldView.h"
#include "src/world/terrain/TerrainColliderLoader.h"
#include "tests/world/WorldSceneFixture.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"

#include <string>

namespace Tavo::testing {

// A world object's own class for tests and benchmarks: a player whose rigid body is one box.
class BoxPlayer : public TestPlayer, public I_PhysicsObject {
public:
    engine::Ref<engine::RigidBody> body;
    float sizeRadius = 1.0f;
    int terrainCollisions = 0;

    float GetSizeRadius() const override { return sizeRadius; }

    void OnTerrainCollision() override {
        ++terrainCollisions;
        engine::Destroy(sceneObject());
    }
    bool PhysicsMode() const override { return body && body->simulated(); }
    // The centre of mass is the body's origin, so placing it is placing the body.
    void SetLocalPosition(engine::Vector2 position) override { body->SetPosition(position); }
    void SetLocalVelocity(engine::Vector2 velocity) override { body->SetVelocity(velocity); }
    void AddLocalVelocity(engine::Vector2 delta) override { body->SetVelocity(body->velocity() + delta); }
    void SetPhysicsMode(bool physicsMode) override {
        body->SetSimulated(physicsMode);
        // A body off the simulation keeps no motion of its own.
        if (!physicsMode) body->SetVelocity({});
    }
    engine::Vector2 LocalVelocity() const override { return body->velocity(); }
    engine::Vector2 LocalPosition() const override { return body->worldCenterOfMass(); }
};

// One box world object and its parts, as the rocket and astronaut templates wire them.
struct PhysicsBox {
    engine::SceneObject* object = nullptr;
    engine::SceneObject* holder = nullptr;  // switched by the loader
    engine::RigidBody* body = nullptr;
    WorldLocation* location = nullptr;
    BoxPlayer* player = nullptr;
    Physics* physics = nullptr;
    WorldLoader* loader = nullptr;
    TerrainColliderLoader* colliders = nullptr;
};

struct PhysicsBoxOptions {
    std::string name = "Box";
    float size = 1.0f;  // m, the box's side
    double loadDistance = 2500.0;
    bool loaded = false;  // the template's initial state
};

// Components in the order the templates add them: the physics component subscribes before the loader
// first reports its state. The caller sets the location (`physics->SetLocationAndState`).
inline PhysicsBox MakePhysicsBox(const PhysicsBoxOptions& options = {}) {
    PhysicsBox box;
    box.object = engine::SceneObject::Create(options.name);
    box.holder = engine::SceneObject::Create("Holder", box.object->transform());
    box.body = box.object->AddComponent<engine::RigidBody>();
    box.body->SetMass(1.0f);
    box.object->AddComponent<engine::BoxCollider>()->SetSize({options.size, options.size});
    box.location = box.object->AddComponent<WorldLocation>();
    box.player = box.object->AddComponent<BoxPlayer>();
    box.player->body = box.body;
    box.player->location = box.location;
    box.player->sizeRadius = options.size;
    box.physics = box.object->AddComponent<Physics>();
    box.loader = box.object->AddComponent<WorldLoader>();
    box.loader->location = box.location;
    box.loader->holder = box.holder;
    box.loader->loadDistance = options.loadDistance;
    box.loader->SetInitialLoaded(options.loaded);
    box.physics->location = box.location;
    box.physics->loader = box.loader;
    box.colliders = box.object->AddComponent<TerrainColliderLoader>();
    box.colliders->player = box.player;
    box.colliders->loader = box.loader;
    return box;
}

}  // namespace Tavo::testing
