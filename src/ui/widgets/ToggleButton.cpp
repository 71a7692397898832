/*
 * Keeps a knob in step with a value that lives elsewhere: the button stores no state and asks the
 * getter at each update. A click runs the toggle and then UpdateUI, which passes 0 or 1 to the
 * MoveModule as its target time.
 */
#include "src/ui/widgets/ToggleButton.h"

#include "src/ui/widgets/MoveModule.h"

#include "engine/core/Handler.h"

namespace Tavo {

void ToggleButton::Bind(std::function<void()> toggle, std::function<bool()> getter) {
    toggleAction = std::move(toggle);
    stateGetter = std::move(getter);
    UpdateUI(true);
}

void ToggleButton::Bind(std::function<void()> toggle, std::function<bool()> getter,
                        std::function<void()>& refresh) {
    Bind(std::move(toggle), std::move(getter));
    const engine::Ref<ToggleButton> self(this);
    // The action holds a Ref instead of a bare pointer, so calling it after the button is
    // destroyed does nothing.
    refresh = [self] {
        if (ToggleButton* button = self.Get()) button->UpdateUI(false);
    };
}

void ToggleButton::UpdateUI(bool instant) {
    MoveModule* module = moveModule.Get();
    if (!module || !stateGetter) return;
    const float state = stateGetter() ? 1.0f : 0.0f;
    module->SetTargetTime(state);
    if (instant) module->SetTime(state);
}

void ToggleButton::OnStart() {
    Button::OnStart();
    // A second subscriber on the click: toggles click with sound.
    onClick += engine::Handler<>::Bind(this, &ToggleButton::OnToggleClick);
}

void ToggleButton::OnToggleClick() {
    // The toggle runs first so that the getter answers with the new state; if the toggle changes
    // nothing, the knob keeps its target.
    if (toggleAction) toggleAction();
    UpdateUI(false);
}

}  // namespace Tavo
