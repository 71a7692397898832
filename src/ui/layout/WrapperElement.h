#pragma once
#include "src/ui/layout/LayoutElement.h"

#include "engine/core/Ref.h"

namespace Tavo {

// A rectangle around one child: takes the child's preferred size on the chosen axes plus a margin.
class WrapperElement : public LayoutElement {
public:
    engine::Ref<LayoutElement> child;
    bool applySizeX = true;
    bool applySizeY = true;

    void SetChild(LayoutElement* element);
    engine::Vector2 ComputePreferredSize() override;
    void ApplySize(engine::Vector2 size) override;
    void ActAsRoot() override { SetSize(GetPreferredSize()); }

protected:
    void OnCreate() override;
};

}  // namespace Tavo
