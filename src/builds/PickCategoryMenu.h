#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/HandlerList.h"
#include "engine/core/Ref.h"

#include <memory>
#include <utility>
#include <vector>

namespace Tavo {

class CategoryButton;
class CategoryParts;
class ExpandMenu;
class PickGrid;
class SizeSyncGroup;
class TextAdapter;

// The expandable list of picker categories; choosing one closes the list and opens it in the picker.
class PickCategoryMenu : public engine::Behaviour {
public:
    engine::Ref<ExpandMenu> expandMenu;
    engine::Ref<CategoryButton> buttonTemplate;
    engine::Ref<SizeSyncGroup> syncGroup;
    engine::Ref<PickGrid> pickGrid;      // set by the picker that owns this menu
    engine::Ref<TextAdapter> plateText;  // on the plate that opens the list: the open category's title
    // In menu order.
    std::vector<std::pair<std::shared_ptr<CategoryParts>, engine::Ref<CategoryButton>>> buttons;
    std::shared_ptr<CategoryParts> selectedCategory;
    engine::HandlerList<> onMenuOpen;

    void SetupElements(const std::vector<std::shared_ptr<CategoryParts>>& categories);
    void SelectCategory(const std::shared_ptr<CategoryParts>& category);
    CategoryButton* ButtonOf(const CategoryParts* category) const;

protected:
    void OnStart() override;

private:
    void OnExpandedChange(bool expanded);
    // A label wider than the buttons' least width widens them all to it: one column of one width.
    void WidenToWidestLabel();

    bool wasExpanded_ = false;
};

}  // namespace Tavo
