#pragma once
#include "src/ui/layout/LayoutElement.h"
#include "src/ui/util/SizeSyncMode.h"

#include "engine/core/Ref.h"

#include <vector>

namespace Tavo {

// Gives all its children one common size, the average or the largest of their preferred sizes.
class SizeSyncElement : public LayoutElement {
public:
    SizeSyncMode horizontalSync = SizeSyncMode::MaxChildSize;
    SizeSyncMode verticalSync = SizeSyncMode::MaxChildSize;
    bool applySizeX = true;
    bool applySizeY = true;
    std::vector<engine::Ref<LayoutElement>> children;

    void AddChild(LayoutElement* child);
    engine::Vector2 ComputePreferredSize() override;
    void ApplySize(engine::Vector2 size) override;
    void ActAsRoot() override { SetSize(GetPreferredSize()); }

protected:
    void OnCreate() override;
};

}  // namespace Tavo
