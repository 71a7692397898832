#include "src/parts/geometry/TransformUtility.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace Tavo {

using engine::Vector2;
using engine::Vector3;

Vector2 TransformUtility::LocalToLocalPoint(const engine::Transform& from, const engine::Transform& to,
                                            Vector2 point) {
    return to.InverseTransformPoint(from.TransformPoint(point)).XY();
}

Vector2 TransformUtility::LocalToWorldDirection(const engine::Transform& transform, Vector2 vector) {
    const Vector3 scale = transform.lossyScale();
    // A part squashed flat on an axis has no direction to give; zero keeps NaN out of forces and normals.
    if (scale.x == 0.0f || scale.y == 0.0f || !std::isfinite(scale.x) || !std::isfinite(scale.y))
        return Vector2(0.0f, 0.0f);
    const Vector2 unscaled(vector.x / std::fabs(scale.x), vector.y / std::fabs(scale.y));
    return transform.TransformVector(unscaled).XY();
}

float TransformUtility::GetMirrorSign(const engine::Transform& transform) {
    const Vector3 scale = transform.lossyScale();
    return scale.x * scale.y >= 0.0f ? 1.0f : -1.0f;
}

}  // namespace Tavo
