#pragma once
#include "engine/ui/RectTransform.h"

namespace engine {

// The minimum, preferred and flexible size of a rectangle along one axis, combined from the layout
// sources on its object (0 where none has an opinion). The preferred size is never below the minimum.
struct LayoutSizes {
    float min = 0;
    float preferred = 0;
    float flexible = 0;

    static LayoutSizes Of(const RectTransform& rect, RectTransform::Axis axis);
};

}  // namespace engine
