#pragma once
#include "engine/math/Vector2.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RayCastHit.h"
#include "engine/physics/world/ContactTracker.h"
#include "engine/physics/world/ShapeList.h"

#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class Collider;
class Engine;
class RigidBody;

// The one Box2D world of a running engine: made when the first body or collider enters, stepped from the
// engine's physics-world hook after every PhysicsUpdate, and gone with the engine. It keeps Box2D in step
// with the scene: before each step it follows objects that were moved, re-parented, re-layered or
// re-shaped; after it, it moves the objects of simulated bodies and hands out the contact events.
class PhysicsWorld final : private b2ContactFilter {
public:
    // At most this many sub-steps per physics step. Box2D moves a body at most b2_maxTranslation per
    // step (100 m/s at 50 steps a second); faster bodies make the step split, up to this limit.
    static constexpr int kMaxSubsteps = 8;

    // The running engine's world, made on first use.
    static std::shared_ptr<PhysicsWorld> Acquire();
    // The running engine's world if it has one.
    static PhysicsWorld* Find();
    static Collider* ColliderOf(const b2Fixture* fixture) {
        // Box2D offers the user data only through a non-const fixture; reading it changes nothing.
        return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
    }

    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    void Add(RigidBody& body);
    void Remove(RigidBody& body);
    void ApplyType(RigidBody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void MarkPending(Collider& collider);
    void MaterialChanged(Collider& collider);

    // Rebuilds the colliders marked pending.
    void FlushPending();
    // Matches the world to the scene as it is now: moved objects, layers, shapes.
    void Sync();
    void Step(float dt);
    void RefilterAll();
    // Box2D steps taken so far, sub-steps counted one by one: a step moving a body fast splits.
    std::uint64_t box2dSteps() const { return box2dSteps_; }

    std::optional<RayCastHit> RayCast(Vector2 origin, Vector2 direction, float distance, LayerMask mask);
    int OverlapPoint(Vector2 point, LayerMask mask, std::span<Collider*> results);
    int OverlapBox(Vector2 center, Vector2 size, float angleDegrees, LayerMask mask,
                   std::span<Collider*> results);

private:
    explicit PhysicsWorld(Engine* engine);

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

    void SyncBody(RigidBody& body);
    void SyncCollider(Collider& collider);
    void Rebuild(Collider& collider);
    // Gives a trigger on its body the new shapes in `shapes_` on its own fixtures, when they are the same
    // pieces; false when it needs new fixtures.
    bool ReshapeInPlace(Collider& collider);
    void ClearShapes(Collider& collider);
    void QueueRefresh(RigidBody& body);
    void RefreshBody(RigidBody& body);
    void WriteBack(RigidBody& body);
    static void MarkSynced(RigidBody& body);
    // Notes where every body starts the step; returns how many sub-steps the fastest asks for.
    int StartStep(float dt);

    static inline std::weak_ptr<PhysicsWorld> current_;

    Engine* engine_;
    ContactTracker contacts_;  // before the world: Box2D calls it until the world is gone
    b2World world_;
    std::vector<RigidBody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<Collider*> pending_;
    std::vector<RigidBody*> refresh_;
    ShapeList shapes_;
    bool findContacts_ = false;        // reshaped proxies wait to be paired
    std::uint64_t syncedChanges_ = 0;  // Transform::changeCount() at the end of the last sync
    std::uint64_t syncedLayers_ = 0;   // SceneObject::layerChangeCount() then
    std::uint64_t writeBacks_ = 0;     // transform changes of our own write-backs since then
    std::uint64_t box2dSteps_ = 0;
};

}  // namespace engine
