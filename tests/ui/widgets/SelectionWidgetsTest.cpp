/*
 * Clicks through radio buttons, a selection group, a cycle button and a toggle, and checks the
 * selection together with what is shown or announced. Clicks are handed straight to a button's
 * input method, so no pointer position has to hit anything. Most tests wire their widgets first
 * and then step the driver once, because the selection group and the cycle button take their first
 * selection at start-up. The toggle takes its state as soon as it is bound.
 */
#include "src/ui/widgets/ButtonPC.h"
#include "src/ui/widgets/ButtonSelectionGroup.h"
#include "src/ui/widgets/CycleButton.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/ui/widgets/RadioButton.h"
#include "src/ui/widgets/RadioGroup.h"
#include "src/ui/widgets/ToggleButton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::SceneObject;

void Click(Button* button) {
    // Taking the base type lets desktop and toggle buttons go through the same input path as plain
    // ones.
    button->OnInputEnd(InputEndData{InputType::Touch, TouchPosition{{0, 0}}, true});
}

class SelectionWidgetsTest : public ::testing::Test {
protected:
    // A button under `parent`, optionally with the "Outline" child that marks a selection.
    template <class B = Button>
    B* MakeButton(const char* name, bool outline = true) {
        SceneObject* object = SceneObject::Create(name);
        object->AddComponent<engine::RectTransform>();
        if (outline) SceneObject::Create("Outline", object->transform());
        return object->AddComponent<B>();
    }
    // Also false when there is no outline child, so this cannot tell whether such a button is
    // selected. The desktop button is made without one and is checked through isSelected instead.
    static bool Outlined(Button* button) {
        SceneObject* outline = button->sceneObject()->Find("Outline");
        return outline && outline->activeSelf();
    }

    engine::HeadlessDriver driver{0.05f};
};

// Three radio buttons with their indicators, and a record of every announcement of the group.
struct Radios {
    RadioGroup* group;
    std::vector<RadioButton*> members;
    // Filled only if a test sets the group's onSelectionChanged. A null entry stands for an
    // announcement that nothing is selected.
    std::vector<RadioButton*> announced;
};

// The record is not hooked up here: a handler would have to capture this function's local, which
// may be gone once the result is returned. The caller captures its own Radios instead.
Radios MakeRadios(bool canBeUnselected) {
    Radios r;
    r.group = SceneObject::Create("Group")->AddComponent<RadioGroup>();
    r.group->canBeUnselected = canBeUnselected;
    for (const char* name : {"A", "B", "C"}) {
        SceneObject* object = SceneObject::Create(name, r.group->transform());
        object->SetActive(false);  // created like a template: fields first, then the creation
        object->AddComponent<Button>();
        auto* member = object->AddComponent<RadioButton>();
        member->group = r.group;
        member->selectedIndicator = SceneObject::Create("Indicator", object->transform());
        object->SetActive(true);
        r.members.push_back(member);
    }
    return r;
}

bool Indicated(const RadioButton* member) {
    return member->selectedIndicator->activeSelf();
}

TEST_F(SelectionWidgetsTest, ClickingTheSelectedRadioUnselectsItOnlyWhenTheGroupAllows) {
    for (const bool canBeUnselected : {true, false}) {
        Radios r = MakeRadios(canBeUnselected);
        // Set before the first click, so the record holds all three announcements of the pass. It
        // refers to r, which has to live as long as the clicks go on.
        r.group->onSelectionChanged = [&r](RadioButton* selected) { r.announced.push_back(selected); };
        driver.Step();
        for (RadioButton* member : r.members) EXPECT_FALSE(Indicated(member)) << "hidden at creation";
        Button* first = r.members[0]->GetComponent<Button>();
        Click(first);
        ASSERT_EQ(r.group->Selected(), r.members[0]);
        EXPECT_EQ(r.group->SelectedButton(), first);
        Click(r.members[1]->GetComponent<Button>());
        EXPECT_FALSE(Indicated(r.members[0])) << "the previous indicator goes";
        EXPECT_TRUE(Indicated(r.members[1]));
        // The selected member is clicked a second time, the one step whose outcome depends on
        // canBeUnselected.
        Click(r.members[1]->GetComponent<Button>());
        if (canBeUnselected) {
            EXPECT_EQ(r.group->Selected(), nullptr);
            EXPECT_EQ(r.group->SelectedButton(), nullptr);
            EXPECT_FALSE(Indicated(r.members[1]));
            EXPECT_EQ(r.announced, (std::vector<RadioButton*>{r.members[0], r.members[1], nullptr}));
        } else {
            EXPECT_EQ(r.group->Selected(), r.members[1]);
            EXPECT_TRUE(Indicated(r.members[1]));
            EXPECT_EQ(r.announced, (std::vector<RadioButton*>{r.members[0], r.members[1], r.members[1]}))
                << "announced again with the same member";
        }
    }
}

TEST_F(SelectionWidgetsTest, ADisabledSelectedRadioLeavesTheGroupUnlessToldToKeepIt) {
    for (const bool lose : {true, false}) {
        // The group may be without a selection in both passes, so loseSelectOnDisable alone
        // decides the result.
        Radios r = MakeRadios(true);
        r.members[2]->loseSelectOnDisable = lose;
        driver.Step();
        r.members[2]->Select();
        r.members[2]->sceneObject()->SetActive(false);
        EXPECT_EQ(r.group->Selected(), lose ? nullptr : r.members[2]) << "lose " << lose;
    }
}

TEST_F(SelectionWidgetsTest, SelectionGroupMarksOneMemberByIndexAndNoneOutsideTheList) {
    auto* group = SceneObject::Create("Tabs")->AddComponent<ButtonSelectionGroup>();
    Button* plain = MakeButton("Plain");
    ButtonPC* desktop = MakeButton<ButtonPC>("Desktop", false);
    Button* bare = MakeButton("Bare", false);  // no outline: skipped, never touched
    // The list is filled before the first step, since start-up selects its first member.
    group->buttons = {plain, desktop, bare};
    int changes = 0;
    group->onSelectedChange += engine::Handler<>::Keyed(engine::HandlerKey(&changes, 0), [&] { ++changes; });
    driver.Step();
    EXPECT_EQ(group->SelectedIndex(), 0) << "the first member at start-up";
    EXPECT_TRUE(Outlined(plain));
    EXPECT_EQ(changes, 1);

    // With three buttons the valid indexes are 0 to 2, so -1 and 3 both end as -1 with nothing
    // marked. Index 2 is the bare button: it counts as selected although no mark shows it.
    const struct {
        int index, selected;
        bool plainMarked, desktopMarked;
    } cases[] = {{1, 1, false, true},
                 {-1, -1, false, false},
                 {0, 0, true, false},
                 {3, -1, false, false},
                 {2, 2, false, false}};
    for (const auto& c : cases) {
        group->SetSelectedIndex(c.index);
        EXPECT_EQ(group->SelectedIndex(), c.selected) << c.index;
        EXPECT_EQ(Outlined(plain), c.plainMarked) << c.index;
        EXPECT_EQ(desktop->isSelected, c.desktopMarked) << c.index;
    }
    // One announcement at start-up and five from the cases make 6. Each case ends on another index
    // than the one before it, so selecting the same index twice is not covered here.
    EXPECT_EQ(changes, 6) << "every selection announces, also an empty one";
    // The selection stands at 2, so the click has to move it.
    Click(desktop);
    EXPECT_EQ(group->SelectedIndex(), 1) << "a click selects its member";
    EXPECT_TRUE(desktop->isSelected);
}

// A cycle button over translation keys shown as written.
CycleButton* MakeCycle(std::vector<std::string> names, std::vector<int>& events) {
    SceneObject* object = SceneObject::Create("Quality");
    object->AddComponent<Button>();
    auto* cycle = object->AddComponent<CycleButton>();
    cycle->text = SceneObject::Create("Text", object->transform())->AddComponent<engine::TextLabel>();
    // A placeholder that shows whether the cycle button has written to its label.
    cycle->text->SetText("-");
    for (std::string& name : names) {
        TranslationVariable& option = cycle->options.emplace_back();
        option.TranslatableName = std::move(name);
        option.plainText = true;
    }
    // Hooked up before the caller's first step, so the selection made at start-up is recorded too.
    // The caller's list must outlive the button's events.
    cycle->cycleEvent += engine::Handler<int>::Keyed(engine::HandlerKey(&events, 0),
                                                     [&events](int index) { events.push_back(index); });
    return cycle;
}

TEST_F(SelectionWidgetsTest, CycleButtonStepsThroughItsOptionsAndWrapsAround) {
    std::vector<int> events;
    CycleButton* cycle = MakeCycle({"Low", "Mid", "High"}, events);
    driver.Step();
    EXPECT_EQ(cycle->text->text(), "Low");
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        Click(cycle->GetComponent<Button>());
        shown.push_back(cycle->text->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Mid", "High", "Low"}));
    // The leading 0 comes from start-up; the three clicks add 1, 2 and, after the wrap, 0.
    EXPECT_EQ(events, (std::vector<int>{0, 1, 2, 0}));
    cycle->SetSelectedIndex(-1);
    EXPECT_EQ(cycle->SelectedIndex(), 2) << "below 0 wraps to the end";
}

TEST_F(SelectionWidgetsTest, CycleButtonWithoutOptionsIgnoresClicks) {
    std::vector<int> events;
    CycleButton* cycle = MakeCycle({}, events);
    // With no options there is no valid index to select, so even start-up must neither write the
    // label nor send an event.
    driver.Step();
    Click(cycle->GetComponent<Button>());
    EXPECT_EQ(cycle->text->text(), "-");
    EXPECT_EQ(cycle->SelectedIndex(), 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(SelectionWidgetsTest, ToggleKnobJumpsToTheBoundStateThenAnimatesOnAClick) {
    auto* toggle = MakeButton<ToggleButton>("Switch", false);
    auto* knob = toggle->sceneObject()->AddComponent<MoveModule>();
    // At 0.05 s a frame the knob moves a third of its way each time, so one frame leaves it
    // visibly between the two ends.
    knob->animationTime = 0.15f;
    knob->unscaledTime = true;
    toggle->moveModule = knob;
    bool on = true;
    std::function<void()> refresh;
    // Bind takes the action for a click and a way to read the state, and fills in refresh. Both
    // lambdas refer to the local flag, so the test can also change the state behind the toggle's
    // back.
    toggle->Bind([&on] { on = !on; }, [&on] { return on; }, refresh);
    EXPECT_FLOAT_EQ(knob->time.Value(), 1.0f) << "at the state at once";
    EXPECT_FLOAT_EQ(knob->targetTime.Value(), 1.0f);
    driver.Step();

    Click(toggle);
    EXPECT_FALSE(on) << "the click runs the toggle";
    EXPECT_FLOAT_EQ(knob->targetTime.Value(), 0.0f);
    EXPECT_FLOAT_EQ(knob->time.Value(), 1.0f) << "no jump: the knob animates";
    driver.Step();
    EXPECT_GT(knob->time.Value(), 0.0f);
    EXPECT_LT(knob->time.Value(), 1.0f);
    // Four frames since the click make 0.2 s, one more than the 0.15 s need, so rounding in the
    // sum cannot leave the knob just short of 0.
    driver.StepFrames(3);
    EXPECT_FLOAT_EQ(knob->time.Value(), 0.0f) << "there within 0.15 s";

    // Changing the flag alone tells the toggle nothing; refresh makes it read the state again. No
    // frame follows, so the target has moved while the time is still 0.
    on = true;
    refresh();
    EXPECT_FLOAT_EQ(knob->targetTime.Value(), 1.0f) << "the refresh action animates to the state";
    EXPECT_FLOAT_EQ(knob->time.Value(), 0.0f);
}

}  // namespace
}  // namespace Tavo
