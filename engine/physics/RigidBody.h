#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RigidBodyType.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class b2Body;

namespace engine {

class Collider;
class PhysicsWorld;
class Transform;

// A rigid body of the 2D physics world. It carries every collider on its object and below it (down to the
// next rigid body), and after each physics step it moves its object to where the simulation took it;
// moving the object by other means teleports the body at the next step. A rocket is one body holding the
// colliders of all its parts.
//
// Units: metres, seconds, the game's mass unit; angles in degrees, angular velocity in degrees per second,
// counter-clockwise positive. The body is in the world while its object is active and it is enabled.
class RigidBody final : public Behaviour {
public:
    RigidBody() { SkipFrameCallbacks(); }  // no per-frame work: the frame loop passes bodies over
    ~RigidBody() override;

    RigidBodyType bodyType() const { return type_; }
    void SetBodyType(RigidBodyType type);

    // Mass and centre of mass belong to the game: adding or changing colliders never alters them.
    // Default: mass 1 at the local origin.
    float mass() const { return mass_; }
    void SetMass(float mass);                               // > 0
    Vector2 centerOfMass() const { return centerOfMass_; }  // in the body's local frame
    void SetCenterOfMass(Vector2 local);
    Vector2 worldCenterOfMass() const;
    void SetWorldCenterOfMass(Vector2 world);
    // About the centre of mass: the solid colliders' shapes taken as one uniform sheet, scaled to `mass`.
    // 0 when they have no area (the body then keeps whatever spin it is given).
    float inertia() const;

    // Writing these teleports the body and its object; velocities are kept.
    Vector2 position() const;
    void SetPosition(Vector2 position);
    float rotation() const;
    void SetRotation(float degrees);

    Vector2 velocity() const;  // of the centre of mass
    void SetVelocity(Vector2 velocity);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    Vector2 GetPointVelocity(Vector2 worldPoint) const;
    // A point of the body's frame (its position and rotation, no scale) in world space.
    Vector2 GetWorldPoint(Vector2 localPoint) const;

    // A body that is not simulated keeps its colliders but has no contacts, is not found by queries and
    // does not move by itself.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);
    bool sleepingAllowed() const { return sleepingAllowed_; }  // off unless asked for
    void SetSleepingAllowed(bool allowed);

    // Forces act during the next physics step; impulses change the velocity at once, against the shapes
    // as the scene holds them now. Only simulated dynamic bodies take them.
    void AddForce(Vector2 force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint);
    void AddImpulse(Vector2 impulse);
    void AddImpulseAtPosition(Vector2 impulse, Vector2 worldPoint);

    // The other colliders that touch this body's solid colliders, each once, up to results.size().
    // Returns how many were written.
    int GetContacts(std::span<Collider*> results) const;

    // The Box2D body while in the world, for tools that read the world as it stands (benchmarks copy it).
    const b2Body* box2dBody() const { return body_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class PhysicsFields;

    void KeepVelocities();  // before leaving the world, so they come back with the body
    void ApplyMass();
    bool CanTakeForces() const;

    std::shared_ptr<PhysicsWorld> world_;
    b2Body* body_ = nullptr;  // while in the world
    RigidBodyType type_ = RigidBodyType::Dynamic;
    float mass_ = 1.0f;
    Vector2 centerOfMass_;
    float inertia_ = 0.0f;
    Vector2 velocity_;  // while out of the world
    float angularVelocity_ = 0.0f;
    bool simulated_ = true;
    bool sleepingAllowed_ = false;
    bool sensorsOnly_ = false;  // every collider is a trigger: simulated as dynamic so triggers meet triggers

    // Uniform-sheet integrals of the solid colliders in the body frame, for the inertia.
    float shapeArea_ = 0.0f;
    Vector2 shapeFirstMoment_;        // integral of r dA
    float shapeSecondMoment_ = 0.0f;  // integral of |r|^2 dA about the body origin

    std::vector<Collider*> colliders_;  // attached to this body
    size_t worldIndex_ = 0;
    bool refreshQueued_ = false;

    // The object's pose when the world last matched it; a difference means the object was moved.
    Vector3 syncedPosition_;
    Quaternion syncedRotation_;
    Vector3 syncedScale_{1, 1, 1};
    // Transform::changeCount() when the pose above was last matched: an object none of whose transforms
    // up the chain changed since is still there. Only trusted while `syncedSettled_` (no NaN in the pose,
    // which never compares equal and so counts as moved at every step).
    std::uint64_t syncedChange_ = 0;
    bool syncedSettled_ = false;
    Transform* syncedTransform_ = nullptr;  // this object's, kept while in the world
    bool syncedRoot_ = false;               // the object had no parent at the last match
    float stepStartX_ = 0.0f;               // simulation pose before the step, to tell whether it moved
    float stepStartY_ = 0.0f;
    float stepStartAngle_ = 0.0f;
    // The last angle written back and its turn.
    float turnAngle_ = 0.0f;
    Quaternion turn_;
    bool turnKnown_ = false;
};

}  // namespace engine
