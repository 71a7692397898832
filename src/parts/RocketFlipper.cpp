/*
 * Mirrors a rocket's parts left to right in one call to the grid utility, about an axis taken from
 * their common bounds.
 */
#include "src/parts/RocketFlipper.h"

#include "src/foundation/util/MathUtility.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/PartHolder.h"

#include "engine/core/Transform.h"

namespace Tavo {

namespace {
constexpr float kPivotStep = 0.25f;
}

void RocketFlipper::Flip() {
    Rocket* owner = rocket.Get();
    PartHolder* holder = owner ? owner->partHolder.Get() : nullptr;
    if (!holder) return;
    const std::vector<Part*>& parts = holder->parts;
    engine::Rect bounds;
    if (!PartGridUtility::GetBuildBounds(bounds, false, parts)) return;
    // Snapping keeps parts on the grid: a centre at x = 1.3 becomes 1.25, and a part at 0.5 then
    // lands on 2 * 1.25 - 0.5 = 2.
    const engine::Vector2 center =
        MathUtility::RoundToStep(bounds.position() + bounds.size() * 0.5f, kPivotStep);
    // Bounds are in world space, the pivot in the holder's.
    const engine::Vector2 pivot = holder->transform()->InverseTransformPoint({center.x, center.y, 0.0f}).XY();
    PartGridUtility::ApplyOrientation(Orientation(-1.0f, 1.0f, 0.0f), pivot, parts);
}

}  // namespace Tavo
