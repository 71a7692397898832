/*
 * Steps through translated options on the button's clicks, showing the chosen text and reporting
 * its index; starting selects the first option and reports it too.
 */
#include "src/ui/widgets/CycleButton.h"

#include "src/translations/TranslationField.h"
#include "src/ui/widgets/Button.h"

#include "engine/core/Handler.h"
#include "engine/ui/TextLabel.h"

namespace Tavo {

void CycleButton::OnStart() {
    if (Button* button = GetComponent<Button>())
        button->onClick += engine::Handler<>::Bind(this, &CycleButton::Next);
    SetSelectedIndex(0);
}

void CycleButton::OnDestroy() {
    if (Button* button = GetComponent<Button>())
        button->onClick -= engine::Handler<>::Bind(this, &CycleButton::Next);
}

void CycleButton::SetSelectedIndex(int index) {
    if (options.empty()) return;
    const int count = static_cast<int>(options.size());
    // Always into range, also for an index below 0.
    selectedIndex_ = ((index % count) + count) % count;
    if (engine::TextLabel* label = text.Get()) {
        const TranslationField* field = options[static_cast<size_t>(selectedIndex_)].Field();
        label->SetText(field ? field->ToText() : std::string());
    }
    cycleEvent.Invoke(selectedIndex_);
}

}  // namespace Tavo
