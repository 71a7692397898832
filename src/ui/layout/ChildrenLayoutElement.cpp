/*
 * Runs every listed child as an independent layout root, then refreshes the toolkit group that
 * places them. Both size methods throw, so this element must not sit under a parent that measures
 * or sizes its children.
 */
#include "src/ui/layout/ChildrenLayoutElement.h"

#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/UI.h"

#include <stdexcept>

namespace Tavo {

void ChildrenLayoutElement::OnCreate() {
    for (auto& child : children)
        if (child) child->SetParent(this);
}

void ChildrenLayoutElement::AddChild(LayoutElement* child) {
    children.push_back(child);
    child->SetParent(this);
}

void ChildrenLayoutElement::ActAsRoot() {
    for (auto& child : children)
        if (child) child->ActAsRoot();
    if (layoutGroup && layoutGroup->enabled()) {
        // Only a group found enabled is toggled, so one switched off stays off.
        layoutGroup->SetEnabled(false);
        layoutGroup->SetEnabled(true);
        engine::UI::RebuildLayoutNow(Rect());
    }
}

engine::Vector2 ChildrenLayoutElement::ComputePreferredSize() {
    throw std::logic_error("ChildrenLayoutElement has no preferred size: it is only a root");
}

void ChildrenLayoutElement::ApplySize(engine::Vector2) {
    throw std::logic_error("ChildrenLayoutElement cannot be sized: it is only a root");
}

}  // namespace Tavo
