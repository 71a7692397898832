/*
 * Keeps one button of a list marked as selected. Clicks and index changes both end in Select,
 * which updates the marks, then the stored index, and finally notifies, so listeners read the new
 * index.
 */
#include "src/ui/widgets/ButtonSelectionGroup.h"

#include "src/foundation/util/CollectionExtensions.h"
#include "src/ui/util/ComponentUtils.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/ButtonPC.h"

#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"

namespace Tavo {
void ButtonSelectionGroup::OnStart() {
    // Applies the initial selection, which also raises onSelectedChange before a click is hooked
    // up.
    SetSelectedIndex(selectedIndex_);
    for (size_t i = 0; i < buttons.size(); ++i) {
        Button* member = buttons[i].Get();
        if (!member) continue;
        // The handler captures the button, not its index, so the index is looked up at click time.
        const engine::Ref<Button> selected(member);
        member->onClick += engine::Handler<>::Owned(*this, engine::HandlerKey(this, static_cast<int>(i)),
                                                    [this, selected] { Select(selected.Get()); });
    }
}

void ButtonSelectionGroup::SetSelectedIndex(int index) {
    Select(CollectionExtensions::IsValidIndex(buttons, index) ? buttons[static_cast<size_t>(index)].Get()
                                                              : nullptr);
}

void ButtonSelectionGroup::Select(const Button* member) {
    for (const engine::Ref<Button>& ref : buttons) {
        Button* button = ref.Get();
        if (!button) continue;
        if (auto* pc = dynamic_cast<ButtonPC*>(button)) {
            pc->SetSelected(button == member);
        } else if (engine::SceneObject* outline =
                       ComponentUtils::DirectChild(*button->sceneObject(), "Outline")) {
            // The templates give every other member an outline; one without is left as it is.
            outline->SetActive(button == member);
        }
    }
    selectedIndex_ = -1;
    for (size_t i = 0; i < buttons.size(); ++i)
        if (member && buttons[i].Get() == member) {
            selectedIndex_ = static_cast<int>(i);
            break;
        }
    onSelectedChange.Invoke();
}

}  // namespace Tavo
