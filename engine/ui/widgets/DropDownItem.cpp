#include "engine/ui/widgets/DropDownItem.h"

#include "engine/ui/widgets/DropDown.h"

namespace engine {

void DropDownItem::OnPointerClick(const PointerEvent&) {
    if (DropDown* owner = owner_.Get()) owner->Pick(index_);
}

}  // namespace engine
