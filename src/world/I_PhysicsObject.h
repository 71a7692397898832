#pragma once
#include "engine/math/Vector2.h"

namespace Tavo {

// The rigid-body side of a movable world object (a rocket, an astronaut on EVA), as its `Physics`
// component drives it. Positions and velocities are scene values; the position is the centre of mass.
class I_PhysicsObject {
public:
    virtual ~I_PhysicsObject() = default;

    // The object met the terrain while on rails; it destroys itself.
    virtual void OnTerrainCollision() = 0;
    // Whether the rigid body exists and is simulated.
    virtual bool PhysicsMode() const = 0;
    virtual void SetLocalPosition(engine::Vector2 position) = 0;
    virtual void SetLocalVelocity(engine::Vector2 velocity) = 0;
    virtual void AddLocalVelocity(engine::Vector2 delta) = 0;
    // Turns simulation (and whatever colliders go with it) on or off.
    virtual void SetPhysicsMode(bool physicsMode) = 0;
    virtual engine::Vector2 LocalVelocity() const = 0;
    virtual engine::Vector2 LocalPosition() const = 0;
};

}  // namespace Tavo
