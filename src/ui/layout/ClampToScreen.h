#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace engine {
class RectTransform;
}

namespace Tavo {

// Limits a layout element to the free space between obstacle rectangles on its four sides. Only obstacles
// active in the hierarchy count.
class ClampToScreen : public engine::Component {
public:
    static constexpr float kLargest = 3.4028235e38f;

    std::vector<engine::Ref<engine::RectTransform>> left, right, top, bottom;

    engine::Vector2 ClampSize(engine::Vector2 size) const;
};

}  // namespace Tavo
