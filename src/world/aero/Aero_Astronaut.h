#pragma once
#include "src/world/aero/Aero.h"

#include "engine/core/Ref.h"
#include "engine/physics/PhysicsCallbacks.h"

namespace Tavo::World {
class Astronaut_EVA;
}

namespace Tavo::World::Drag {

// An astronaut's aerodynamics: a 0.9 × 1.8 m box standing on its feet, heating the astronaut's own
// resources; drag changes its velocity directly, whatever its mass.
class Aero_Astronaut : public Aero, public engine::PhysicsCallbacks {
public:
    engine::Ref<Astronaut_EVA> astronaut;

    void GetDragSurfaces(const Matrix2x2& rotation, std::vector<DragSurface>& out) override;
    Location GetLocation() const override;
    bool PhysicsMode() const override;
    float GetMass() const override { return 1.0f; }
    void ApplyForceAtPoint(engine::Vector2 force, engine::Vector2 point) override;

    // While touching anything, an astronaut that cannot get up stays down.
    void OnCollisionStay(const engine::Collision& collision) override;

protected:
    float VelocityChangePerForce() const override;
};

}  // namespace Tavo::World::Drag
