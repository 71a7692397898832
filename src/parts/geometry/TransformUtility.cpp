/*
 * Carries points and directions between part transforms and the world, and reports light angles
 * and mirroring. The variants differ in how they treat scale: one direction conversion cancels its
 * size, while the light angle keeps it.
 */
#include "src/parts/geometry/TransformUtility.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tavo {

using engine::Vector2;
using engine::Vector3;

Vector2 TransformUtility::LocalToLocalPoint(const engine::Transform& from, const engine::Transform& to,
                                            Vector2 point) {
    return to.InverseTransformPoint(from.TransformPoint(point)).XY();
}

Vector2 TransformUtility::LocalToWorldDirection(const engine::Transform& transform, Vector2 vector) {
    const Vector3 scale = transform.lossyScale();
    return LocalToWorldDirection(transform.localToWorldMatrix(), scale, vector);
}

Vector2 TransformUtility::LocalToWorldDirection(const engine::Matrix4x4& localToWorld, Vector3 scale,
                                                Vector2 vector) {
    // A part squashed flat on an axis has no direction to give; zero keeps NaN out of forces and normals.
    if (scale.x == 0.0f || scale.y == 0.0f || !std::isfinite(scale.x) || !std::isfinite(scale.y))
        return Vector2(0.0f, 0.0f);
    // The matrix multiplies the scale back in, so dividing by its absolute value cancels the size
    // and leaves the sign. With scale (-2, 1) and no rotation, (1, 0) becomes (0.5, 0) and then
    // (-1, 0).
    const Vector2 unscaled(vector.x / std::fabs(scale.x), vector.y / std::fabs(scale.y));
    return localToWorld.MultiplyVector(unscaled).XY();
}

float TransformUtility::AngleToLight(const engine::Transform& transform, Vector2 localDirection,
                                     Vector2 light) {
    const Vector2 turned = transform.TransformVector({localDirection.x, localDirection.y, 0.0f}).XY();
    const float lengths = light.Magnitude() * turned.Magnitude();
    // Written as a negated comparison so that a NaN length also returns 0.
    if (!(lengths >= 1e-15f)) return 0.0f;
    const float cosine = std::clamp(Vector2::Dot(light, turned) / lengths, -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
}

float TransformUtility::GetMirrorSign(const engine::Transform& transform) {
    const Vector3 scale = transform.lossyScale();
    // Mirroring on both axes amounts to a half turn, so (-1, -1) gives +1; a zero scale gives +1
    // as well.
    return scale.x * scale.y >= 0.0f ? 1.0f : -1.0f;
}

}  // namespace Tavo
