#pragma once
#include "src/ui/widgets/Button.h"

#include "engine/core/Ref.h"

#include <functional>

namespace Tavo {

class MoveModule;

// A switch: a button bound to a truth value, whose knob a MoveModule slides between the "off" end (time 0)
// and the "on" end (time 1). A click runs the bound toggle and animates the knob to the new state.
class ToggleButton : public Button {
public:
    engine::Ref<MoveModule> moveModule;  // template field
    std::function<void()> toggleAction;  // set by Bind
    std::function<bool()> stateGetter;

    // Stores both and puts the knob at the current state without animation.
    void Bind(std::function<void()> toggle, std::function<bool()> getter);
    // Also hands back an action that animates the knob to the state the getter then answers.
    void Bind(std::function<void()> toggle, std::function<bool()> getter, std::function<void()>& refresh);
    // The knob towards the getter's state; `instant` puts it there at once. Unbound, nothing happens.
    void UpdateUI(bool instant);

protected:
    void OnStart() override;

private:
    void OnToggleClick();
};

}  // namespace Tavo
