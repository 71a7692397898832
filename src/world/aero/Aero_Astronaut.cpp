/*
 * Offers the astronaut to the aerodynamics code as the edges of a box, and takes forces back as
 * changes of velocity. The methods look the astronaut up anew at each call, and an absent one
 * gives no surfaces, a default location, no physics mode and no reaction to a force.
 */
#include "src/world/aero/Aero_Astronaut.h"

#include "src/world/Physics.h"
#include "src/world/WorldLocation.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/world/scene/eva/Astronaut_Resources.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"

namespace Tavo::World::Drag {

using engine::Vector2;

void Aero_Astronaut::GetDragSurfaces(const Matrix2x2& rotation, std::vector<DragSurface>& out) {
    out.clear();
    Astronaut_EVA* owner = astronaut.Get();
    if (!owner) return;
    const engine::Transform* body = owner->rb2d ? owner->rb2d->transform() : owner->transform();
    HeatModuleBase* heat = owner->resources.Get();
    // Without a heat module the edges are still emitted, with null for both the module and its
    // validity.
    const std::shared_ptr<DragValidity> valid = heat ? heat->valid : nullptr;
    // Clockwise from the left foot, closed.
    static constexpr Vector2 kOutline[4] = {{-0.45f, 0.0f}, {-0.45f, 1.8f}, {0.45f, 1.8f}, {0.45f, 0.0f}};
    Vector2 points[4];
    for (int i = 0; i < 4; ++i) {
        const engine::Vector3 scene = body->TransformPoint({kOutline[i].x, kOutline[i].y, 0.0f});
        points[i] = Matrix2x2::Multiply(rotation, Vector2(scene.x, scene.y));
    }
    // Only edges running left to right after the rotation are kept. Upright and unrotated, that is
    // the top edge alone: the sides have no width and the bottom runs right to left.
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = points[i];
        const Vector2 b = points[(i + 1) % 4];
        if (b.x > a.x) out.emplace_back(heat, valid, Line2(a, b));
    }
}

Location Aero_Astronaut::GetLocation() const {
    Astronaut_EVA* owner = astronaut.Get();
    WorldLocation* location = owner ? owner->location.Get() : nullptr;
    return location ? location->Value() : Location();
}

bool Aero_Astronaut::PhysicsMode() const {
    Astronaut_EVA* owner = astronaut.Get();
    return owner && owner->physics && owner->physics->PhysicsMode();
}

float Aero_Astronaut::VelocityChangePerForce() const {
    return engine::Time::fixedDeltaTime() * 0.7f;
}

// The point is ignored, so the force never turns the body here. With a step of 0.02 s, a force of
// 10 changes the velocity by 0.14.
void Aero_Astronaut::ApplyForceAtPoint(Vector2 force, Vector2 /*point*/) {
    Astronaut_EVA* owner = astronaut.Get();
    engine::RigidBody* body = owner ? owner->rb2d.Get() : nullptr;
    if (body) body->SetVelocity(body->velocity() + force * VelocityChangePerForce());
}

void Aero_Astronaut::OnCollisionStay(const engine::Collision& /*collision*/) {
    if (Astronaut_EVA* owner = astronaut.Get(); owner && !owner->CanPickItselfUp()) owner->ragdollTime = 0.0f;
}

}  // namespace Tavo::World::Drag
