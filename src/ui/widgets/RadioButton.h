#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Tavo {

class RadioGroup;

// One member of a RadioGroup, on an object with a Button: a click selects it (or unselects it, when the
// group allows that), and its indicator shows exactly while it is selected.
class RadioButton : public engine::Behaviour {
public:
    // Template fields.
    engine::Ref<RadioGroup> group;
    engine::Ref<engine::SceneObject> selectedIndicator;
    bool loseSelectOnDisable = true;

    void Select();

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void ShowIndicator(bool shown);
};

}  // namespace Tavo
