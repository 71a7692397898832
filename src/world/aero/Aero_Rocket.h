#pragma once
#include "src/world/aero/Aero.h"

#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace Tavo {
class Rocket;
class SurfaceData;
}  // namespace Tavo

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
    // Brings the copy of the drag chains up to the modules' published ones.
    void RefreshChains(const std::vector<SurfaceData*>& modules);

    // The drag chains of every surface module in holder order, their points side by side: a large rocket's
    // outline is read in one sweep instead of one chain object and point list at a time.
    struct ModuleChains {
        SurfaceData* module;
        std::uint64_t stamp;
        std::uint32_t firstChain;
        std::uint32_t chainCount;
    };
    struct Chain {
        std::uint32_t firstPoint;
        std::uint32_t pointCount;
        bool loop;
    };
    std::vector<ModuleChains> chainModules_;
    std::vector<Chain> chains_;
    std::vector<engine::Vector2> chainPoints_;
};

}  // namespace Tavo::World::Drag
