#pragma once
#include "engine/math/Vector2.h"
#include "engine/physics/ContactPoint.h"

#include <span>

namespace engine {

class Collider;
class RigidBody;

// What a collision callback receives: the touching pair seen from the receiving collider. The contact
// points are valid only during the callback.
struct Collision {
    Collider* collider = nullptr;  // the receiving object's collider
    Collider* otherCollider = nullptr;
    RigidBody* rigidBody = nullptr;  // null for a collider without a body (static scenery)
    RigidBody* otherRigidBody = nullptr;
    // The other side's velocity minus this side's, at the middle of the contact points, m/s. On enter it is
    // taken before the step resolves the impact.
    Vector2 relativeVelocity;
    std::span<const ContactPoint> contacts;  // every point of the pair; empty on exit
};

}  // namespace engine
