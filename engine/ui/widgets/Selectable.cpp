/*
 * Keeps no focus flag of its own: whether a widget is selected is read from WidgetInput, and a
 * widget that is locked or disabled while selected clears the selection there.
 */
#include "engine/ui/widgets/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/widgets/WidgetInput.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable && isSelected()) WidgetInput::SetSelected(nullptr);
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::InteractableAt(*sceneObject());
}

bool Selectable::isSelected() const {
    return WidgetInput::selected() == this;
}

void Selectable::Select() {
    WidgetInput::SetSelected(this);
}

void Selectable::OnEnable() {
    ++enabledCount_;
}

void Selectable::OnDisable() {
    --enabledCount_;
    // Checked first so that disabling one widget leaves another's focus alone.
    if (isSelected()) WidgetInput::SetSelected(nullptr);
}

}  // namespace engine
