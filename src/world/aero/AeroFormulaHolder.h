#pragma once
#include "src/world/aero/AeroFormula.h"
#include "src/world/aero/ReentryData.h"

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Tavo::World::Drag {

// Holds the scene's tuning of the aerodynamic formula, and plots recorded re-entries against it: a
// development aid for choosing the four numbers.
class AeroFormulaHolder : public engine::Behaviour {
public:
    std::vector<ReentryData> recordings;
    AeroFormula formula = AeroFormula::Tuned();

    // The three sample lines of one recording, drawn 10 units below the previous one from the object's
    // position with 1/30 unit per sample: density × 500 (blue), temperature / 1000 (cyan) and
    // pressure / 20 (red).
    struct Lines {
        std::vector<engine::Vector3> density;
        std::vector<engine::Vector3> temperature;
        std::vector<engine::Vector3> pressure;
    };
    std::vector<Lines> Plot() const;
};

}  // namespace Tavo::World::Drag
