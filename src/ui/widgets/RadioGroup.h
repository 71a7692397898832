#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>

namespace Tavo {

class Button;
class RadioButton;

// A group of radio buttons of which at most one is selected; with `canBeUnselected`, clicking the selected
// one leaves none selected.
class RadioGroup : public engine::Component {
public:
    bool canBeUnselected = true;  // template field
    std::function<void(RadioButton*)> onSelectionChanged;

    RadioButton* Selected() const { return selected_.Get(); }
    // Stores and announces, also when nothing changes.
    void SetSelected(RadioButton* selected);
    // The button of the selected member, or null.
    Button* SelectedButton() const;

private:
    engine::Ref<RadioButton> selected_;
};

}  // namespace Tavo
