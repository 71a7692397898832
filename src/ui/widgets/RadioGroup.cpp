/*
 * Stores the selection before calling the listener, so a listener that asks the group already sees
 * the new member.
 */
#include "src/ui/widgets/RadioGroup.h"

#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/RadioButton.h"

namespace Tavo {

void RadioGroup::SetSelected(RadioButton* selected) {
    selected_ = selected;
    if (onSelectionChanged) onSelectionChanged(selected);
}

Button* RadioGroup::SelectedButton() const {
    const RadioButton* selected = selected_.Get();
    return selected ? selected->GetComponent<Button>() : nullptr;
}

}  // namespace Tavo
