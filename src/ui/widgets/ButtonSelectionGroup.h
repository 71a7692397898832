#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/templates/TemplateEvent.h"

#include <vector>

namespace Tavo {

class Button;

// A row of buttons of which exactly one is marked as selected, addressed by index: a ButtonPC by its
// selected state, any other button by its direct child "Outline". A click selects its button.
class ButtonSelectionGroup : public engine::Behaviour {
public:
    // Template fields.
    std::vector<engine::Ref<Button>> buttons;  // in index order
    engine::TemplateEvent<> onSelectedChange;  // on every selection, also an unchanged one

    int SelectedIndex() const { return selectedIndex_; }
    // An index outside the list selects nothing (-1).
    void SetSelectedIndex(int index);

protected:
    void OnStart() override;

private:
    void Select(const Button* member);

    int selectedIndex_ = 0;
};

}  // namespace Tavo
