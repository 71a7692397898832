#pragma once
#include "src/parts/geometry/Matrix2x2.h"
#include "src/world/aero/DragSurface.h"
#include "src/world/aero/HeatTolerance.h"
#include "src/world/Location.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <vector>

namespace Tavo {
class AudioModule;
class BurnMarkManager;
}  // namespace Tavo

namespace Tavo::World::Drag {

class AeroEffectMesh;
class HeatManager;

// A vehicle's aerodynamics. Each physics step inside an atmosphere it finds the edges of the outline that
// face the airflow, drags the body at their centre of pressure, heats what the hot air touches and shows
// the re-entry flames, and drives the wind and burn sounds. Works in the flow frame: the world turned so
// that the velocity points along +y.
class Aero : public engine::Behaviour {
public:
    engine::Ref<HeatManager> heatManager;
    engine::Ref<BurnMarkManager> burnManager;
    // The shock-cone meshes are set up by the scene; no step drives them.
    engine::Ref<AeroEffectMesh> shockEdge;
    engine::Ref<AeroEffectMesh> shockOuter;
    engine::Ref<AeroEffectMesh> reentryEdge;
    engine::Ref<AeroEffectMesh> reentryOuter;
    engine::Ref<AudioModule> airflowSound;
    engine::Ref<AudioModule> burnSound;

    struct AeroState {
        float pressure = 0.0f;
        float shock = 0.0f;
        float temperature = 0.0f;
    };

    // The vehicle's edges turned into the flow frame by `rotation`; `out` is replaced.
    virtual void GetDragSurfaces(const Matrix2x2& rotation, std::vector<DragSurface>& out) = 0;
    virtual Location GetLocation() const = 0;
    virtual bool PhysicsMode() const = 0;
    virtual float GetMass() const = 0;
    virtual void ApplyForceAtPoint(engine::Vector2 force, engine::Vector2 point) = 0;

    // The physics steps this component has run: the heating pass index.
    int StepCounter() const { return stepCounter_; }
    // The exposed pieces of the last step's drag or heating, in the flow frame.
    const std::vector<DragSurface>& ExposedSurfaces() const { return exposed_; }

    static float GetIntensity(float a, float b) { return a / (a + b); }
    static bool IsInsideAtmosphereAndIsMoving(const Location& location);
    static AeroState GetTemperatureAndShockwave(const Location& location);
    // The order the exposure sweep last sorted a craft's edges into, kept by the craft to be taken again
    // while its edges' ends keep that order.
    struct SortMemory {
        std::vector<std::uint32_t> order;
        std::vector<std::uint8_t> tied;  // 1 where the end equals the one before it
    };
    // The upper envelope of the edges: for every x the part of the edge with the largest y, in ascending
    // x, each piece keeping its edge's heatable object. `surfaces` is sorted in place; `out` is replaced.
    static void GetExposedSurfaces(std::vector<DragSurface>& surfaces, std::vector<DragSurface>& out,
                                   SortMemory* memory = nullptr);
    static std::vector<DragSurface> GetExposedSurfaces(std::vector<DragSurface> surfaces);
    static std::vector<Line2> RotateSurfaces(const std::vector<DragSurface>& surfaces,
                                             const Matrix2x2& rotation);
    // Degrees a level takes before overheating; 0 for a value outside the levels.
    static float GetHeatTolerance(HeatTolerance level);

    struct DragArea {
        float area = 0.0f;
        engine::Vector2 centre;  // flow frame
    };
    static DragArea GetDragArea(const std::vector<DragSurface>& surfaces);
    // Pieces flat enough to heat: |height / width| < 5 and wider than 0.1.
    static void FilterBySlope(std::vector<DragSurface>& surfaces);
    // An edge beside a higher step is in the step's lee: it is cut back there.
    static void TrimStepShadows(std::vector<DragSurface>& surfaces);

protected:
    void PhysicsUpdate() override;

    // The rocket draws the centre of pressure towards its centre of mass and adds its parachutes.
    virtual void AdjustDrag(float& /*dragFactor*/, engine::Vector2& /*centre*/) {}
    // The velocity change one unit of drag force makes in one physics step.
    virtual float VelocityChangePerForce() const = 0;

    // Returns the drag deceleration in units of 9.8 m/s², before parachutes.
    float ApplyDrag(const std::vector<DragSurface>& surfaces, const Location& location,
                    const Matrix2x2& back);
    // Heating, burn marks and flames of one step at `temperature` > 0.
    void ApplyReentry(float temperature, const std::vector<DragSurface>& surfaces, float angle,
                      const Matrix2x2& back);

private:
    int stepCounter_ = 0;
    bool reentry_ = false;
    std::vector<DragSurface> surfaces_;
    std::vector<DragSurface> exposed_;
    std::vector<DragSurface> heated_;
    SortMemory sortMemory_;
    std::vector<engine::Vector2> profile_;
};

}  // namespace Tavo::World::Drag
