/*
 * Converts sizes between the wrapper's own units and its parent's, axis by axis as the flags say:
 * multiplied by the local scale when reported, divided by it when applied.
 */
#include "src/ui/layout/ScaledWrapperElement.h"

#include "engine/core/Transform.h"

namespace Tavo {

engine::Vector2 ScaledWrapperElement::ComputePreferredSize() {
    engine::Vector2 size = WrapperElement::ComputePreferredSize();
    const engine::Vector3 scale = transform()->localScale();
    if (useScaleX_GetSize) size.x *= scale.x;
    if (useScaleY_GetSize) size.y *= scale.y;
    return size;
}

void ScaledWrapperElement::ApplySize(engine::Vector2 size) {
    const engine::Vector3 scale = transform()->localScale();
    // At scale 0.5 a given width of 100 becomes 200 in own units.
    if (useScaleX_SetSize) size.x /= scale.x;
    if (useScaleY_SetSize) size.y /= scale.y;
    WrapperElement::ApplySize(size);
}

}  // namespace Tavo
