#pragma once
#include "engine/math/Vector2.h"

namespace engine {

class Collider;

// The nearest solid collider along a ray.
struct RayCastHit {
    Vector2 point;          // world position of the hit
    Vector2 normal;         // surface normal there, facing the ray's origin side
    float distance = 0.0f;  // from the ray's origin, metres
    Collider* collider = nullptr;
};

}  // namespace engine
