/*
 * Samples a flame tail as a parabola: spread grows linearly with t while depth also gains a t
 * squared term. GetPoints walks t from 0 to 1, and TailFunction solves the same curve for depth at
 * a given spread, so the two formulas must change together.
 */
#include "src/world/aero/CurvedMesh.h"

#include <algorithm>
#include <cmath>

namespace Tavo::World::Drag {

engine::Vector2 CurvedMesh::InitialVelocity() const {
    const engine::Vector2 u(1.0f, tail_InitialSlope);
    const float length = u.Magnitude();
    return length <= 0.00001f ? engine::Vector2() : u / length * tail_InitialVelocity;
}

int CurvedMesh::Resolution(int pieceCount) const {
    // No pieces build no flame: log 0 would be minus infinity, whose cast to int is undefined.
    const int fewer =
        pieceCount > 0 ? static_cast<int>(std::log(static_cast<double>(pieceCount)) / std::log(1.8)) : 0;
    // With tail_Resolution 12, a chain of 12 pieces gives log 4.2, cut to 4, so 8 rows. The floor
    // of 5 also keeps GetPoints from dividing by zero.
    return std::max(tail_Resolution - fewer, 5);
}

void CurvedMesh::GetPoints(int pieceCount, std::vector<engine::Vector2>& out) const {
    out.clear();
    const int resolution = Resolution(pieceCount);
    const engine::Vector2 w = InitialVelocity();
    const float scale = tail_Scale;
    for (int i = 0; i < resolution; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(resolution - 1);
        out.emplace_back(t * w.x * scale, scale * (t * w.y + t * t * tail_Acceleration));
    }
}

float CurvedMesh::TailFunction(float x) const {
    const engine::Vector2 w = InitialVelocity();
    const float t = x / (w.x * tail_Scale);
    return tail_Scale * (w.y * t + tail_Acceleration * t * t);
}

}  // namespace Tavo::World::Drag
