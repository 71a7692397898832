/*
 * Packs position, then size, into one rectangle that follows both.
 */
#include "src/foundation/variables/Composed_Rect.h"

namespace Tavo::Variables {

engine::Rect Composed_Rect::ComputeValue(bool subscribe) {
    if (subscribe) {
        // Each += recalculates at once, so first use computes the rectangle three times.
        position.OnChange() += RecalculateHandler();
        size.OnChange() += RecalculateHandler();
    }
    const engine::Vector2 p = position.Value();
    const engine::Vector2 s = size.Value();
    return {p.x, p.y, s.x, s.y};
}

}  // namespace Tavo::Variables
