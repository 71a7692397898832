#pragma once
#include "src/ui/layout/LayoutElement.h"

namespace Tavo {

// Keeps its height between a minimum and a maximum; below the minimum it keeps the minimum layout height
// and is drawn smaller by scale.
class VerticalSizeLimitElement : public LayoutElement {
public:
    int minVerticalSize = 650;
    int maxVerticalSize = 750;

    engine::Vector2 ComputePreferredSize() override { return {0, 0}; }
    void ApplySize(engine::Vector2 size) override;
};

}  // namespace Tavo
