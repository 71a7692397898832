#include "src/foundation/util/PipeShape.h"

namespace Tavo {

void PipeShape::AddPoint(engine::Vector2 position, engine::Vector2 width) {
    const float height =
        points.empty() ? 0.0f : points.back().height + (points.back().position - position).Magnitude();
    points.emplace_back(position, width, height, 0.0f, 1.0f);
}

}  // namespace Tavo
