/*
 * Builds a pipe point by point, summing centre distances into heights, and looks up widths by
 * those heights.
 */
#include "src/foundation/util/PipeShape.h"

namespace Tavo {

void PipeShape::AddPoint(engine::Vector2 position, engine::Vector2 width) {
    const float height =
        points.empty() ? 0.0f : points.back().height + (points.back().position - position).Magnitude();
    points.emplace_back(position, width, height, 0.0f, 1.0f);
}

void PipeShape::AddPointByEnd(engine::Vector2 end, engine::Vector2 width) {
    AddPoint(end - width / 2.0f, width);
}

engine::Vector2 PipeShape::GetWidthAtHeight(float h) const {
    // The first upper end above h picks the segment; an h below the first point is clamped by
    // LerpByHeight.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        if (h < points[i + 1].height) return PipePoint::LerpByHeight(points[i], points[i + 1], h).width;
    return points.back().width;
}

}  // namespace Tavo
