/*
 * Caches its own rectangle when created and tests a screen point against it in local space, taking
 * pixels as world units; without a rectangle no point is inside.
 */
#include "src/input/PointcastArea.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Tavo {

void PointcastArea::OnCreate() {
    areaRect = engine::RectTransform::Of(transform());
}

bool PointcastArea::Pointcast(engine::Vector2 screenPoint) const {
    if (!areaRect) return false;
    const engine::Vector3 local = transform()->InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
    const engine::Rect r = areaRect->rect();
    return r.xMin() <= local.x && local.x < r.xMax() && r.yMin() <= local.y && local.y < r.yMax();
}

}  // namespace Tavo
