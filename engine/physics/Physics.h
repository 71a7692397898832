#pragma once
#include "engine/math/Vector2.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RayCastHit.h"

#include <optional>
#include <span>

namespace engine {

class Collider;

// Queries against the running engine's physics world, and the layer collision matrix. Queries see solid
// colliders only (triggers are skipped) and bodies that are simulated; they take the scene as it is now,
// including objects moved since the last physics step.
class Physics {
public:
    // The nearest hit within `distance` metres along `direction` (any length but zero).
    static std::optional<RayCastHit> RayCast(Vector2 origin, Vector2 direction, float distance,
                                             LayerMask mask = LayerMask::Everything());

    // Colliders containing the point, up to results.size(); returns how many were written.
    static int OverlapPoint(Vector2 point, std::span<Collider*> results,
                            LayerMask mask = LayerMask::Everything());
    static Collider* OverlapPoint(Vector2 point, LayerMask mask = LayerMask::Everything());
    // Colliders overlapping a box of `size` centred at `center`, turned by `angle` degrees.
    static int OverlapBox(Vector2 center, Vector2 size, float angle, std::span<Collider*> results,
                          LayerMask mask = LayerMask::Everything());
    static Collider* OverlapBox(Vector2 center, Vector2 size, float angle,
                                LayerMask mask = LayerMask::Everything());

    // Whether colliders on these two layers meet (contacts and triggers). Symmetric; layers outside
    // 0..31 meet nothing.
    static bool LayersCollide(int layerA, int layerB);
    static void SetLayerCollision(int layerA, int layerB, bool collide);
};

}  // namespace engine
