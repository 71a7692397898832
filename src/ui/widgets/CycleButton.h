#pragma once
#include "src/translations/TranslationVariable.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/templates/TemplateEvent.h"

#include <vector>

namespace engine {
class TextLabel;
}

namespace Tavo {

// A button that steps through a list of translated option names, one per click, shows the selected one
// and reports its index. Sits on an object with a Button.
class CycleButton : public engine::Behaviour {
public:
    // Template fields.
    engine::TemplateEvent<int> cycleEvent;  // the new index, on every selection
    engine::Ref<engine::TextLabel> text;
    std::vector<TranslationVariable> options;

    int SelectedIndex() const { return selectedIndex_; }
    // Wraps around the options; without options nothing happens.
    void SetSelectedIndex(int index);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Next() { SetSelectedIndex(selectedIndex_ + 1); }

    int selectedIndex_ = 0;
};

}  // namespace Tavo
