/*
 * Builds a complete statistics menu in code, so that tests need no template asset. One call makes
 * the holder with its column, then one template for each kind of row, and hands them to the menu
 * component while the root is inactive. Small helpers nest into each other: one makes a sized row,
 * another hangs labels on it, others add the button, slider or switch. The child names are a
 * contract with the lookups by name in the menu and the tests.
 */
#pragma once
#include "src/parts/stats/StatsMenu.h"
#include "src/ui/layout/VerticalLayoutElement.h"
#include "src/ui/layout/WrapperElement.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/ui/widgets/ToggleButton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/layout/LayoutGroup.h"

#include <initializer_list>
#include <string>

namespace Tavo::testing {

// A statistics menu built like its template: a holder with a column whose first two elements are the
// fixed frame, and hidden row templates with the named children the rows look for.
class StatsMenuBuilder {
public:
    // Tests add these sizes up, for example 3 * 40 + 2 * 6 = 132 for the panel behind three stat
    // rows.
    static constexpr float kStatHeight = 40;
    static constexpr float kSpacing = 6;
    static constexpr float kSliderWidth = 200;

    static StatsMenu* Build() {
        using engine::SceneObject;
        SceneObject* root = SceneObject::Create("Stats Menu");
        root->SetActive(false);  // fields first, then the creation
        root->AddComponent<engine::RectTransform>();
        SceneObject* holder = Row("Holder", root, 400);
        auto* group = holder->AddComponent<engine::LayoutGroup>();
        group->SetAxis(engine::LayoutGroup::Axis::Vertical);
        group->SetSpacing(kSpacing);
        // With size control and forced expansion off, the rows keep the heights that Row gives
        // them.
        group->SetChildControlSize(false, false);
        group->SetChildForceExpand(false, false);
        auto* column = holder->AddComponent<VerticalLayoutElement>();
        column->layoutGroup = group;
        column->takeAllAvailableSpace = false;
        // These two go in before the menu draws anything. The tests count them as the 2 elements
        // that remain in the column after closing.
        column->AddElement(Row("Title", holder, 60)->GetComponent<LayoutElement>());
        column->AddElement(Row("Gap", holder, 8)->GetComponent<LayoutElement>());

        auto* menu = root->AddComponent<StatsMenu>();
        menu->menuHolder = holder;
        menu->statsHolderGroup = group;
        menu->statsHolderLayout = column;
        // This is the same object as the column's first element, looked up by the name given
        // above.
        menu->titleHolder = holder->Find("Title");
        // The templates hang from the root and not from the holder, so they take no place in the
        // column.
        menu->spaceTemplate = Row("Space", root, 16);
        menu->textTemplate = Texts(Row("Text", root, 48), {"Text"});
        menu->statTemplate =
            Texts(Row("Stat", root, kStatHeight), {"Label Text", "Value Text", "Value Size"});
        // Both start with no height. Tests expect the Back child to end up as high as the run of
        // stat rows it lies behind.
        SceneObject* back = Row("Stat Back", root, 0);
        Row("Back", back, 0);
        menu->statBackTemplate = back;
        menu->sliderTemplate = Slider(root);
        menu->toggleTemplate = Toggle(root);
        SceneObject* button = Texts(Row("Button", root, 64), {"Label Text"});
        // The label belongs to the row and the caption to the button inside it, hence two calls.
        // The full button has a caption alone.
        Texts(ButtonChild(button), {"Text"});
        menu->buttonTemplate = button;
        SceneObject* full = Row("Full Button", root, 64);
        Texts(ButtonChild(full), {"Text"});
        menu->fullButtonTemplate = full;
        // All the menu's fields are set by now, so whatever happens on activation finds them
        // filled in.
        root->SetActive(true);
        return menu;
    }

    // The text of a created row's named label.
    static std::string Text(const engine::SceneObject* row, const char* child) {
        // The child must exist and carry a TextLabel, as both lookups are used without a check.
        return row->Find(child)->GetComponent<engine::TextLabel>()->text();
    }

private:
    // The wrapper is the row's layout element: it is what the column receives when the title and
    // the gap are added.
    static engine::SceneObject* Row(const char* name, engine::SceneObject* parent, float height) {
        engine::SceneObject* row = engine::SceneObject::Create(name, parent->transform());
        row->AddComponent<engine::RectTransform>()->SetSizeDelta({400, height});
        row->AddComponent<WrapperElement>();
        return row;
    }
    // Gives back the row it was passed, so a call can wrap the creation of a row.
    static engine::SceneObject* Texts(engine::SceneObject* row, std::initializer_list<const char*> names) {
        for (const char* name : names)
            engine::SceneObject::Create(name, row->transform())->AddComponent<engine::TextLabel>();
        return row;
    }
    static engine::SceneObject* ButtonChild(engine::SceneObject* row) {
        engine::SceneObject* button = engine::SceneObject::Create("Button", row->transform());
        button->AddComponent<engine::RectTransform>();
        button->AddComponent<Button>();
        return button;
    }
    // Back is both the frame and the button that takes the press and the drag. Its width turns a
    // distance into a value: at 200 wide, a drag of 10 is 0.05.
    static engine::SceneObject* Slider(engine::SceneObject* root) {
        engine::SceneObject* row =
            Texts(Row("Slider Row", root, 96), {"Label Text", "Value Text", "Value Size"});
        engine::SceneObject* back = engine::SceneObject::Create("Back", row->transform());
        back->AddComponent<engine::RectTransform>()->SetSizeDelta({kSliderWidth, 30});
        back->AddComponent<engine::Image>();
        back->AddComponent<Button>();
        engine::SceneObject* fill = engine::SceneObject::Create("Slider", back->transform());
        fill->AddComponent<engine::RectTransform>();
        fill->AddComponent<engine::Image>();
        return row;
    }
    static engine::SceneObject* Toggle(engine::SceneObject* root) {
        engine::SceneObject* row = Texts(Row("Toggle", root, 64), {"Label Text"});
        engine::SceneObject* knob = engine::SceneObject::Create("Switch", row->transform());
        // Inactive until moveModule is set, in the same order as the root: fields first, then
        // activation.
        knob->SetActive(false);
        knob->AddComponent<engine::RectTransform>();
        auto* button = knob->AddComponent<ToggleButton>();
        button->moveModule = knob->AddComponent<MoveModule>();
        knob->SetActive(true);
        return row;
    }
};

}  // namespace Tavo::testing
