/*
 * Replays every recorded sample through the formula and returns the results as points in scene
 * space. Temperature and pressure follow the tuning in force at the call, while density comes
 * straight from the recording. Nothing is cached, so a later call picks up changed numbers.
 */
#include "src/world/aero/AeroFormulaHolder.h"

#include "engine/core/Transform.h"

namespace Tavo::World::Drag {

std::vector<AeroFormulaHolder::Lines> AeroFormulaHolder::Plot() const {
    std::vector<Lines> plots;
    const engine::Vector3 origin = transform()->position();
    for (std::size_t i = 0; i < recordings.size(); ++i) {
        const ReentryData& recording = recordings[i];
        const float top = origin.y - 10.0f * static_cast<float>(i);
        Lines& plot = plots.emplace_back();
        for (std::size_t k = 0; k < recording.points.size(); ++k) {
            const ReentryData::Point& p = recording.points[k];
            const AeroFormula::Result r =
                formula.Compute(p.velocity, p.velocity_Y, p.density, recording.startHeatingVelocityMultiplier,
                                recording.shockwaveM);
            // Samples are spaced by index: sample 60 of recording 2 lies 2 units right of the
            // object and its baseline 20 below.
            const float x = origin.x + static_cast<float>(k) / 30.0f;
            plot.density.emplace_back(x, top + static_cast<float>(p.density * 1000.0 * 0.5), origin.z);
            plot.temperature.emplace_back(x, top + r.temperature / 1000.0f, origin.z);
            plot.pressure.emplace_back(x, top + r.pressure / 20.0f, origin.z);
        }
    }
    return plots;
}

}  // namespace Tavo::World::Drag
