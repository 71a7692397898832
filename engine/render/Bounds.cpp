/*
 * Grows boxes and carries them through a matrix by going from centre and half-size to min and max
 * corners, working there, and converting back with MinMax.
 */
#include "engine/render/Bounds.h"

namespace engine {

void Bounds::Encapsulate(Vector3 point) {
    *this = MinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = MinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
}

Bounds Bounds::Transformed(const Matrix4x4& matrix) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    Vector3 outMin = matrix.MultiplyPoint3x4(lo);
    Vector3 outMax = outMin;
    // Bits 0, 1 and 2 choose hi over lo on x, y and z, so corner 5 is (hi.x, lo.y, hi.z). Corner 0
    // is `lo`, which already seeds the result.
    for (int corner = 1; corner < 8; ++corner) {
        const Vector3 p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
        const Vector3 q = matrix.MultiplyPoint3x4(p);
        outMin = Vector3::Min(outMin, q);
        outMax = Vector3::Max(outMax, q);
    }
    return MinMax(outMin, outMax);
}

}  // namespace engine
