/*
 * Passes sizes between a parent and one child: the child's preferred size goes up with the flex
 * weights added, and the applied size goes down with them taken off.
 */
#include "src/ui/layout/WrapperElement.h"

#include "src/ui/util/PointsBounds.h"

namespace Tavo {

void WrapperElement::OnCreate() {
    if (child) child->SetParent(this);
}

void WrapperElement::SetChild(LayoutElement* element) {
    child = element;
    if (element) element->SetParent(this);
}

engine::Vector2 WrapperElement::ComputePreferredSize() {
    engine::Vector2 size = RectSize();
    // An axis whose flag is off keeps the rectangle's present size, as does a wrapper without a
    // child.
    if (child) size = PointsBounds::TakeByFlags(size, child->GetPreferredSize(), applySizeX, applySizeY);
    return AddFlexWeights(size, 1);
}

void WrapperElement::ApplySize(engine::Vector2 size) {
    const engine::Vector2 own = PointsBounds::TakeByFlags(RectSize(), size, applySizeX, applySizeY);
    SetRectSize(own);
    if (child) child->SetSize(AddFlexWeights(own, -1));
}

}  // namespace Tavo
