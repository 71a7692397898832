#pragma once
#include "src/ui/layout/LayoutElement.h"
#include "src/ui/layout/SpaceDistributionMode.h"
#include "src/ui/util/SizeSyncMode.h"

#include "engine/core/Ref.h"
#include "engine/ui/layout/RectOffset.h"

#include <vector>

namespace engine {
class LayoutGroup;
}

namespace Tavo {

// A row or column of layout elements: sums the children's preferred lengths, shares out the given
// length by the distribution mode, and leaves positions to the toolkit's layout group on the object.
class LayoutGroupElement : public LayoutElement {
public:
    engine::Ref<engine::LayoutGroup> layoutGroup;  // its spacing and padding win when present
    std::vector<engine::Ref<LayoutElement>> elements;
    SizeSyncMode sizeMode = SizeSyncMode::MaxChildSize;
    bool applySelfSizeX = true;
    bool applySelfSizeY = true;
    SpaceDistributionMode spaceDistributionMode = SpaceDistributionMode::TakeAvailable;
    bool takeAllAvailableSpace = true;
    engine::RectOffset padding;
    float spacing = 0;

    void AddElement(LayoutElement* element);
    void RemoveElement(LayoutElement* element);
    void RemoveElement(int index);
    int ElementCount() const { return static_cast<int>(elements.size()); }
    float Spacing() const;
    engine::RectOffset Padding() const;

    // Room left for the children along both axes; `axis` 0 is x, 1 is y.
    engine::Vector2 AvailableForChildren(engine::Vector2 size, int axis);
    void ActAsRoot() override;

protected:
    void OnCreate() override;
    engine::Vector2 PreferredAlong(int axis);
    void ApplyAlong(engine::Vector2 size, int axis);
    std::vector<LayoutElement*> ActiveChildren() const;
};

}  // namespace Tavo
