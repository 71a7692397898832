#pragma once
#include "src/world/aero/Aero.h"

#include "engine/core/Ref.h"

namespace Tavo {
class Rocket;
}

namespace Tavo::World::Drag {

// A rocket's aerodynamics: the drag edges of its parts' surfaces, its rigid body, and its parachutes,
// which add their drag at the canopy. Each step it also tells the exhaust flames how thin the air is.
class Aero_Rocket : public Aero {
public:
    engine::Ref<Rocket> rocket;

    void GetDragSurfaces(const Matrix2x2& rotation, std::vector<DragSurface>& out) override;
    Location GetLocation() const override;
    bool PhysicsMode() const override;
    float GetMass() const override;
    void ApplyForceAtPoint(engine::Vector2 force, engine::Vector2 point) override;

    // Moves the centre of pressure towards each open parachute by its share of the drag factor.
    void ApplyParachuteDrag(float& dragFactor, engine::Vector2& centre);

protected:
    void PhysicsUpdate() override;
    void AdjustDrag(float& dragFactor, engine::Vector2& centre) override;
    float VelocityChangePerForce() const override;

private:
    void SetFlameVacuum(const Location& location);
};

}  // namespace Tavo::World::Drag
