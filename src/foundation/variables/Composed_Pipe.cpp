/*
 * Builds a new shape from the points in list order, at first use and after a point changes.
 */
#include "src/foundation/variables/Composed_Pipe.h"

namespace Tavo::Variables {

std::shared_ptr<PipeShape> Composed_Pipe::ComputeValue(bool subscribe) {
    // Each += also runs the handler at once, so three points mean four builds at first use.
    if (subscribe)
        for (Composed_PipePoint& point : points) point.OnChange() += RecalculateHandler();
    auto shape = std::make_shared<PipeShape>();
    for (Composed_PipePoint& point : points) {
        const PipePoint& value = point.Value();
        shape->AddPoint(value.position, value.width);
    }
    return shape;
}

}  // namespace Tavo::Variables
