#pragma once
#include "src/ui/layout/LayoutGroupElement.h"

namespace Tavo {

// A linear group along y: a column.
class VerticalLayoutElement : public LayoutGroupElement {
public:
    engine::Vector2 ComputePreferredSize() override { return PreferredAlong(1); }
    void ApplySize(engine::Vector2 size) override { ApplyAlong(size, 1); }
};

}  // namespace Tavo
