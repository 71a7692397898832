#pragma once
#include "engine/math/Vector2.h"

namespace engine {

// One point where two colliders touch, as the receiving collider sees it.
struct ContactPoint {
    Vector2 point;            // world position
    Vector2 normal;           // unit, from the other collider towards the receiving one
    float separation = 0.0f;  // negative while the shapes overlap, metres
};

}  // namespace engine
