#include "src/world/Rocket.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"

#include <limits>

namespace Tavo {

void Rocket::EnableCollisionImmunity(float seconds) {
    collisionImmunity = engine::Time::timeSinceSceneLoad() + seconds;
}

float Rocket::TryWorldSelect(engine::Vector2 /*touchPosition*/) const {
    // Not selectable until parts can be hit.
    return std::numeric_limits<float>::infinity();
}

engine::Vector2 Rocket::LocalPosition() const {
    if (engine::RigidBody* body = rb2d.Get()) return body->worldCenterOfMass();
    const engine::Vector3 position = transform()->position();
    return {position.x, position.y};
}

}  // namespace Tavo
