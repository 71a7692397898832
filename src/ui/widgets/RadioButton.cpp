/*
 * Turns clicks and disabling into selection changes in the group, which stores the selection while
 * the buttons switch the indicators around each change.
 */
#include "src/ui/widgets/RadioButton.h"

#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/RadioGroup.h"

#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"

namespace Tavo {

void RadioButton::OnCreate() {
    ShowIndicator(false);
    if (Button* button = GetComponent<Button>())
        button->onClick += engine::Handler<const InputEndData&>::Bind(this, &RadioButton::Select);
}

void RadioButton::Select() {
    RadioGroup* owner = group.Get();
    if (!owner) return;
    const bool wasSelected = owner->Selected() == this;
    if (wasSelected && !owner->canBeUnselected) {
        // Announced again with the same member.
        ShowIndicator(true);
        owner->SetSelected(this);
        return;
    }
    // Goes off before the group announces the change; on an unselecting click this is the button's
    // own indicator.
    if (RadioButton* current = owner->Selected()) current->ShowIndicator(false);
    owner->SetSelected(wasSelected ? nullptr : this);
    // Read back from the group, because its callback may already have selected another member.
    ShowIndicator(owner->Selected() == this);
}

void RadioButton::OnDisable() {
    RadioGroup* owner = group.Get();
    // A member that is not selected must not clear another member's selection.
    if (!loseSelectOnDisable || !owner || owner->Selected() != this) return;
    ShowIndicator(false);
    owner->SetSelected(nullptr);
}

void RadioButton::ShowIndicator(bool shown) {
    if (engine::SceneObject* indicator = selectedIndicator.Get()) indicator->SetActive(shown);
}

}  // namespace Tavo
