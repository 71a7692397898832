#include "src/ui/layout/VerticalSizeLimitElement.h"

#include "engine/core/Transform.h"

#include <algorithm>

namespace Tavo {

void VerticalSizeLimitElement::ApplySize(engine::Vector2 size) {
    const float min = static_cast<float>(minVerticalSize);
    const float max = static_cast<float>(maxVerticalSize);
    // std::clamp would be undefined for a maximum below the minimum; the maximum wins then.
    SetRectSize({size.x, std::min(std::max(size.y, min), max)});
    const float scale = size.y < min ? size.y / min : 1.0f;
    transform()->SetLocalScale({scale, scale, scale});
}

}  // namespace Tavo
