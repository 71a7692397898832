/*
 * Maps a local rectangle to world space, taking its position from corner a and its size from the
 * transformed difference b - a.
 */
#include "src/parts/geometry/FramingOverwrite.h"

#include "engine/core/Transform.h"

namespace Tavo {

engine::Rect FramingOverwrite::GetBounds_WorldSpace() const {
    const engine::Vector3 corner = transform()->TransformPoint(a);
    const engine::Vector3 size = transform()->TransformVector(b - a);
    return engine::Rect(corner.x, corner.y, size.x, size.y);
}

}  // namespace Tavo
