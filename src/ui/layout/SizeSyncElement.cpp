/*
 * Combines the children's preferred sizes into one and hands the same size back to each child.
 * Flex weights go in with factor 1 when measuring and with -1 when applying, so the children share
 * the size without them.
 */
#include "src/ui/layout/SizeSyncElement.h"

#include "src/ui/util/PointsBounds.h"

namespace Tavo {

void SizeSyncElement::OnCreate() {
    for (auto& child : children)
        if (child) child->SetParent(this);
}

// `child` must not be null.
void SizeSyncElement::AddChild(LayoutElement* child) {
    children.push_back(child);
    child->SetParent(this);
}

engine::Vector2 SizeSyncElement::ComputePreferredSize() {
    std::vector<engine::Vector2> sizes;
    // Inactive children do not count here, though ApplySize still sizes them.
    for (auto& child : children)
        if (child && child->isActiveAndEnabled()) sizes.push_back(child->GetPreferredSize());
    const engine::Vector2 current = RectSize();
    // Each call contributes one axis, since the two axes may use different modes.
    const engine::Vector2 size{PointsBounds::Combine(current, sizes, horizontalSync).x,
                               PointsBounds::Combine(current, sizes, verticalSync).y};
    return AddFlexWeights(size, 1);
}

void SizeSyncElement::ApplySize(engine::Vector2 size) {
    const engine::Vector2 own = PointsBounds::TakeByFlags(RectSize(), size, applySizeX, applySizeY);
    SetRectSize(own);
    const engine::Vector2 common = AddFlexWeights(own, -1);
    for (auto& child : children)
        if (child) child->SetSize(common);
}

}  // namespace Tavo
