#pragma once
#include "src/ui/layout/LayoutGroupElement.h"

namespace Tavo {

// A linear group along x: a row.
class HorizontalLayoutElement : public LayoutGroupElement {
public:
    engine::Vector2 ComputePreferredSize() override { return PreferredAlong(0); }
    void ApplySize(engine::Vector2 size) override { ApplyAlong(size, 0); }
};

}  // namespace Tavo
