#pragma once
#include "src/ui/layout/WrapperElement.h"

namespace Tavo {

// A wrapper whose own scale is not 1: reports and takes sizes in its parent's units.
class ScaledWrapperElement : public WrapperElement {
public:
    bool useScaleX_SetSize = true;
    bool useScaleY_SetSize = true;
    bool useScaleX_GetSize = true;
    bool useScaleY_GetSize = true;

    engine::Vector2 ComputePreferredSize() override;
    void ApplySize(engine::Vector2 size) override;
};

}  // namespace Tavo
