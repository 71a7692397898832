#pragma once
#include "src/world/Location.h"
#include "src/world/aero/Aero.h"
#include "src/world/aero/DragSurface.h"
#include "src/world/aero/HeatModuleBase.h"

#include "engine/math/Vector2.h"

#include <limits>
#include <string>
#include <vector>

namespace Tavo::testing {

using World::Drag::DragSurface;
using World::Drag::HeatModuleBase;

// A heatable object whose every slot is a plain field; overheating is counted.
class TestHeatModule : public HeatModuleBase {
public:
    std::string name = "Object";
    bool heatShield = false;
    float temperature = -std::numeric_limits<float>::infinity();
    int lastApplied = -1;
    float exposed = 0.0f;
    float tolerance = 400.0f;
    std::vector<bool> overheats;  // the argument of each call

    std::string Name() const override { return name; }
    bool IsHeatShield() const override { return heatShield; }
    float Temperature() const override { return temperature; }
    void SetTemperature(float value) override { temperature = value; }
    int LastAppliedIndex() const override { return lastApplied; }
    void SetLastAppliedIndex(int value) override { lastApplied = value; }
    float ExposedSurface() const override { return exposed; }
    void SetExposedSurface(float value) override { exposed = value; }
    float HeatTolerance() const override { return tolerance; }
    void OnOverheat(bool fromAerodynamicHeating) override { overheats.push_back(fromAerodynamicHeating); }
};

// A vehicle of fixed edges (given in the scene, kept where they face the flow), location and mass, whose
// forces are recorded and change its recorded velocity as a body of that mass would.
class TestAero : public World::Drag::Aero {
public:
    struct Force {
        engine::Vector2 force;
        engine::Vector2 point;
    };

    std::vector<DragSurface> outline;
    Location location;
    bool physicsMode = true;
    float mass = 1.0f;
    float step = 0.02f;  // s
    std::vector<Force> forces;

    void GetDragSurfaces(const Matrix2x2& rotation, std::vector<DragSurface>& out) override {
        out.clear();
        for (const DragSurface& s : outline) {
            const engine::Vector2 a = Matrix2x2::Multiply(rotation, s.line.start);
            const engine::Vector2 b = Matrix2x2::Multiply(rotation, s.line.end);
            if (b.x > a.x) out.emplace_back(s.heatModule, s.valid, Line2(a, b));
        }
    }
    Location GetLocation() const override { return location; }
    bool PhysicsMode() const override { return physicsMode; }
    float GetMass() const override { return mass; }
    void ApplyForceAtPoint(engine::Vector2 force, engine::Vector2 point) override {
        forces.push_back({force, point});
        location.velocity = location.velocity + Double2(force * (step / mass));
    }

    void Step() { PhysicsUpdate(); }

protected:
    float VelocityChangePerForce() const override { return step / mass; }
};

// An edge facing the flow of a vehicle falling straight down: the outline's top runs right to left in the
// scene, so that, turned half round into the flow frame, it runs left to right.
inline DragSurface Edge(engine::Vector2 a, engine::Vector2 b, HeatModuleBase* module = nullptr) {
    return DragSurface(module, module ? module->valid : nullptr, Line2(a, b));
}

}  // namespace Tavo::testing
