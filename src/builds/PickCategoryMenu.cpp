/*
 * Builds one button per category by cloning a template, gives the buttons a common width, and
 * passes the chosen category on to the picker. SetupElements replaces the whole set of buttons,
 * and each button's click leads to SelectCategory, which moves the highlight, updates the plate
 * and opens the category in the grid. The list of category and button pairs is what ButtonOf
 * searches and what the width pass walks, so it must be filled before either runs.
 */
#include "src/builds/PickCategoryMenu.h"

#include "src/builds/CategoryButton.h"
#include "src/builds/CategoryParts.h"
#include "src/builds/ExpandMenu.h"
#include "src/builds/PickGrid.h"
#include "src/parts/PickCategory.h"
#include "src/translations/TranslationField.h"
#include "src/ui/layout/SizeFollower.h"
#include "src/ui/layout/SizeSyncGroup.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Tavo {

void PickCategoryMenu::OnStart() {
    if (expandMenu)
        expandMenu->expanded.OnChange() +=
            engine::Handler<bool>::Bind(this, &PickCategoryMenu::OnExpandedChange);
}

// The event fires only on the step from closed to open. Repeated notifications of true, or a first
// one of false, change nothing for its listeners.
void PickCategoryMenu::OnExpandedChange(bool expanded) {
    sceneObject()->SetActive(expanded);
    if (expanded && !wasExpanded_) onMenuOpen.Invoke();
    wasExpanded_ = expanded;
}

void PickCategoryMenu::SetupElements(const std::vector<std::shared_ptr<CategoryParts>>& categories) {
    for (auto& [category, button] : buttons) {
        if (!button) continue;
        // The size element leaves the group before its button is destroyed, so the group keeps no
        // entry for a button that is gone.
        if (syncGroup) std::erase(syncGroup->elements, button->size);
        engine::Destroy(button->sceneObject());
    }
    buttons.clear();
    if (!buttonTemplate) return;
    engine::Transform* parent = transform();
    for (const std::shared_ptr<CategoryParts>& category : categories) {
        engine::SceneObject* copy = engine::CloneObject(*buttonTemplate->sceneObject(), parent);
        copy->SetActive(true);
        CategoryButton* button = copy->GetComponent<CategoryButton>();
        button->list = category;
        if (button->text && category->tag)
            if (const TranslationField* title = category->tag->displayName.Field())
                button->text->SetText(title->ToText());
        // The lambda holds its own shared pointer to the category, so the category stays alive for
        // as long as the handler does, whatever happens to the caller's list.
        if (button->button)
            button->button->onClick += engine::Handler<>::Owned(
                *button, engine::HandlerKey(button), [this, category] { SelectCategory(category); });
        if (button->size && syncGroup) {
            button->size->syncGroup = syncGroup;
            syncGroup->elements.push_back(button->size);
        }
        button->Selected(false);
        buttons.emplace_back(category, button);
    }
    // This has to follow the loop: the widest label is known only once every button has its text.
    WidenToWidestLabel();
}

void PickCategoryMenu::WidenToWidestLabel() {
    float widest = 0.0f;
    for (const auto& [category, button] : buttons) {
        const TextAdapter* text = button && button->size ? button->text.Get() : nullptr;
        const engine::TextLabel* label = text ? text->sceneObject()->GetComponent<engine::TextLabel>() : nullptr;
        if (!label) continue;
        // The label's rectangle is the button's less a margin.
        const float margin = -engine::RectTransform::Of(text->transform())->sizeDelta().x;
        // A label inset in its button has a negative sizeDelta. With sizeDelta.x of -20 the margin
        // is 20, and a preferred width of 93.4 gives 113.4, rounded up to 114 so that the text is
        // not cut by a fraction.
        widest = std::max(widest, std::ceil(label->preferredWidth() + margin));
    }
    // A second pass is needed because the first button may have to grow for the last one's label.
    // Minimum widths are only ever raised here, and the common size takes the largest width and
    // the largest height separately, possibly from different buttons.
    engine::Vector2 common{0.0f, 0.0f};
    for (const auto& [category, button] : buttons)
        if (button && button->size) {
            const engine::Vector2 minimum = button->size->MinimumSize();
            button->size->SetMinimumSize({std::max(minimum.x, widest), minimum.y});
            const engine::Vector2 size = button->size->ComputeSize();
            common = {std::max(common.x, size.x), std::max(common.y, size.y)};
        }
    // The group sizes its buttons only while the menu shows: given its size now, the first frame the
    // menu opens draws them at it.
    if (!syncGroup) return;
    syncGroup->size = common;
    for (const auto& [category, button] : buttons)
        if (button && button->size) button->size->UpdateUI();
}

// Compares by identity, not by tag, and gives null when the category has no button. That covers
// the first selection, when the previous category is still null.
CategoryButton* PickCategoryMenu::ButtonOf(const CategoryParts* category) const {
    const auto at = std::find_if(buttons.begin(), buttons.end(),
                                 [category](const auto& entry) { return entry.first.get() == category; });
    return at == buttons.end() ? nullptr : at->second.Get();
}

void PickCategoryMenu::SelectCategory(const std::shared_ptr<CategoryParts>& category) {
    if (expandMenu) expandMenu->Close();
    // The old button is switched off before the new one is switched on. In the other order,
    // choosing the category that is already selected would leave its button unhighlighted.
    if (CategoryButton* previous = ButtonOf(selectedCategory.get())) previous->Selected(false);
    if (CategoryButton* now = ButtonOf(category.get())) now->Selected(true);
    selectedCategory = category;
    if (TextAdapter* plate = plateText.Get()) {
        const TranslationField* title =
            category && category->tag ? category->tag->displayName.Field() : nullptr;
        plate->SetText(title ? title->ToText() : std::string());
    }
    if (pickGrid && category) pickGrid->OpenCategory(*category);
}

}  // namespace Tavo
