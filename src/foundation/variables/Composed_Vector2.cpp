/*
 * Pairs two number expressions into a vector that follows both.
 */
#include "src/foundation/variables/Composed_Vector2.h"

#include "src/foundation/util/NumberText.h"

namespace Tavo::Variables {

Composed_Vector2::Composed_Vector2(engine::Vector2 v)
    : x(NumberText::General7(v.x)), y(NumberText::General7(v.y)) {}

engine::Vector2 Composed_Vector2::ComputeValue(bool subscribe) {
    if (subscribe) {
        // For (3, 4) this += already sets the vector; the two later results equal it and announce
        // nothing.
        x.OnChange() += RecalculateHandler();
        y.OnChange() += RecalculateHandler();
    }
    return {x.Value(), y.Value()};
}

}  // namespace Tavo::Variables
