/*
 * Passes clicks, drags and wheel turns on a list entry to the drop-down that owns it, if that
 * still exists.
 */
#include "engine/ui/widgets/DropDownItem.h"

#include "engine/ui/widgets/DropDown.h"

namespace engine {

namespace {

constexpr float kDragSlop = 10;  // screen pixels a press may wander and still choose

}  // namespace

void DropDownItem::OnPointerClick(const PointerEvent& e) {
    // Measured straight from the press point, not along the path; exactly kDragSlop still chooses.
    if ((e.position - e.pressPosition).Magnitude() > kDragSlop) return;
    if (DropDown* owner = owner_.Get()) owner->Pick(index_);
}

void DropDownItem::OnDrag(const PointerEvent& e) {
    if (DropDown* owner = owner_.Get()) owner->ScrollByDrag(e);
}

void DropDownItem::OnScroll(const PointerEvent&, float delta) {
    if (DropDown* owner = owner_.Get()) owner->ScrollByWheel(delta);
}

}  // namespace engine
