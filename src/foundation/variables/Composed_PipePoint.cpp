/*
 * Joins position and width into one cross-section that follows both.
 */
#include "src/foundation/variables/Composed_PipePoint.h"

#include <limits>

namespace Tavo::Variables {

PipePoint Composed_PipePoint::ComputeValue(bool subscribe) {
    if (subscribe) {
        // Runs the handler at once, which reads width too, so width is computed before its own
        // subscription.
        position.OnChange() += RecalculateHandler();
        width.OnChange() += RecalculateHandler();
    }
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    return PipePoint(position.Value(), width.Value(), kNaN, kNaN, kNaN);
}

}  // namespace Tavo::Variables
