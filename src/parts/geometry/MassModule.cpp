/*
 * Recomputes a mass from the polygon's area each time the polygon reports a change; without a
 * polygon module nothing is bound.
 */
#include "src/parts/geometry/MassModule.h"

#include "src/foundation/util/MathUtility.h"
#include "src/parts/geometry/PolygonData.h"

#include <cmath>

namespace Tavo {

namespace {

constexpr float kMassStep = 0.01f;  // t
constexpr float kMinimumMass = 0.01f;

}  // namespace

void MassModule::Initialize() {
    if (!polygonModule) return;
    polygonModule->onChange += engine::Handler<>::Bind(this, &MassModule::UpdateMass);
}

float MassModule::GetArea() const {
    if (!polygonModule || !polygonModule->polygon) return 0.0f;
    const std::vector<engine::Vector2>& p = polygonModule->polygon->vertices();
    float sum = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const engine::Vector2 a = p[i];
        const engine::Vector2 b = p[(i + 1) % p.size()];
        // Adds the signed area between the edge and the x axis. For (0, 0), (0, 1), (1, 0) the
        // terms are 0, 0.5 and 0.
        sum += (b.x - a.x) * (b.y + a.y) / 2.0f;
    }
    // The sign of the sum depends only on the winding.
    return std::abs(sum);
}

void MassModule::UpdateMass() {
    float m = MathUtility::RoundToStep(GetArea() * density, kMassStep);
    // A product of 0.004 rounds to 0 and is raised to 0.01; NaN is replaced too.
    if (m == 0.0f || std::isnan(m)) m = kMinimumMass;
    mass.SetValue(m);
}

}  // namespace Tavo
