/*
 * Tests the statistics menu without a window, on a menu assembled by the builder. A test opens the
 * menu with a function that queues rows; the menu sorts them, creates them from its templates and
 * lists them in createdObjects, which the tests read by index. Stat rows add a panel before and a
 * space after their run, and these count in the indices. Input is imitated by calling the buttons'
 * handlers directly, and changes of a value by invoking a handler list the rows registered with.
 */
#include "src/parts/stats/StatsMenu.h"
#include "tests/parts/stats/StatsMenuBuilder.h"

#include "src/input/InputEndData.h"
#include "src/parts/PartFields.h"
#include "src/input/InputStartData.h"
#include "src/input/InputStayData.h"
#include "src/ui/layout/VerticalLayoutElement.h"
#include "src/ui/layout/WrapperElement.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/MoveModule.h"
#include "src/ui/widgets/ToggleButton.h"

#include "engine/core/HandlerList.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/layout/LayoutGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

using engine::SceneObject;

constexpr float kStatHeight = testing::StatsMenuBuilder::kStatHeight;
constexpr float kSpacing = testing::StatsMenuBuilder::kSpacing;

// Delivers the release alone, with no press before it. That is enough for a tap; the slider tests
// invoke onDown and onHold themselves.
void Click(Button* button) {
    button->OnInputEnd(InputEndData{InputType::Touch, TouchPosition{{0, 0}}, true});
}

class StatsMenuTest : public ::testing::Test {
protected:
    // The driver member is constructed before this body runs, so the engine is up when the builder
    // creates its objects.
    StatsMenuTest() {
        PartFields::Register();
        menu = testing::StatsMenuBuilder::Build();
    }

    // The created rows by template name (the copies keep it) and, for text rows, their text.
    std::vector<std::string> Created() const {
        std::vector<std::string> names;
        for (const auto& object : menu->createdObjects) {
            std::string name = object->name();
            // The name is checked as well, so a stat or button row keeps its bare name whatever
            // labels it holds.
            if (SceneObject* text = object->Find("Text"); text && name == "Text")
                name += " " + text->GetComponent<engine::TextLabel>()->text();
            names.push_back(name);
        }
        return names;
    }
    static std::string Text(const SceneObject* row, const char* child) {
        return testing::StatsMenuBuilder::Text(row, child);
    }
    // The index must be that of a "Stat Back" row, as other rows need not have a Back child.
    float BackHeight(std::size_t created) const {
        return menu->createdObjects[created]
            ->Find("Back")
            ->GetComponent<engine::RectTransform>()
            ->rect()
            .height;
    }
    // An empty condition lets the player's input through. The final false means the opening
    // animation is not skipped.
    MenuOpenState Open(const std::function<void(StatsMenu&)>& build, StatsMenu::Condition condition = {}) {
        return menu->Open(std::move(condition), build, false);
    }

    engine::HeadlessDriver driver{0.05f};
    StatsMenu* menu = nullptr;
};

TEST_F(StatsMenuTest, RowsAreCreatedByPriorityThenInQueueOrder) {
    Open([](StatsMenu& m) {
        m.DrawText(0, "first");
        m.DrawText(10, "second");
        m.DrawText(0, "third");
        m.DrawText(10, "fourth");
    });
    EXPECT_EQ(Created(),
              (std::vector<std::string>{"Text second", "Text fourth", "Text first", "Text third"}));
    // Opening uses up the queue, so the next opening starts with no rows left over.
    EXPECT_TRUE(menu->rows.empty());
    EXPECT_TRUE(menu->menuHolder->activeSelf());
}

TEST_F(StatsMenuTest, NeighbouringStatRowsShareOneBackPanelFollowedByASpace) {
    struct Case {
        const char* name;
        std::function<void(StatsMenu&)> build;
        std::vector<std::string> created;
        std::vector<std::pair<std::size_t, float>> panels;  // index in the created rows, height
    };
    // A panel is created before the rows it lies behind, so its index is where the run begins.
    const std::vector<Case> cases = {
        {"three stats",
         [](StatsMenu& m) {
             for (int i = 0; i < 3; ++i) m.DrawStat(0, "Mass: 1t", std::nullopt);
         },
         {"Stat Back", "Stat", "Stat", "Stat", "Space"},
         {{0, 3 * kStatHeight + 2 * kSpacing}}},
        {"one stat",
         [](StatsMenu& m) { m.DrawStat(0, "Mass: 1t", std::nullopt); },
         {"Stat Back", "Stat", "Space"},
         {{0, kStatHeight}}},
        {"a text between two stats",
         [](StatsMenu& m) {
             // The text ends the first run, so each stat gets its own panel and space. The second
             // panel comes after panel, stat, space and text, at index 4.
             m.DrawStat(0, "Mass: 1t", std::nullopt);
             m.DrawText(0, "between");
             m.DrawStat(0, "Mass: 1t", std::nullopt);
         },
         {"Stat Back", "Stat", "Space", "Text between", "Stat Back", "Stat", "Space"},
         {{0, kStatHeight}, {4, kStatHeight}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The menu is still open from the case before. Opening it again closes it first, which
        // clears that case's rows.
        Open(c.build);
        EXPECT_EQ(Created(), c.created);
        for (auto [index, height] : c.panels) EXPECT_FLOAT_EQ(BackHeight(index), height);
        // The 2 stands for the title and the gap. Panels and spaces take a place in the column
        // just as the visible rows do.
        EXPECT_EQ(menu->statsHolderLayout->ElementCount(), 2 + static_cast<int>(c.created.size()));
    }
}

TEST_F(StatsMenuTest, ASpaceAtThePreviousPriorityStaysBehindTheRowBeforeIt) {
    Open([](StatsMenu& m) {
        m.DrawText(5, "five");
        // The space takes over priority 5 from the row queued just before it. It therefore sorts
        // behind "five" but ahead of "later five", while the 9 moves in front of them all.
        m.DrawSpace(StatsMenu::kPreviousPriority, 12);
        m.DrawText(9, "nine");
        m.DrawText(5, "later five");
    });
    EXPECT_EQ(Created(), (std::vector<std::string>{"Text nine", "Text five", "Space", "Text later five"}));
    EXPECT_FLOAT_EQ(menu->createdObjects[2]->GetComponent<engine::RectTransform>()->rect().height, 12);

    // The queue is empty after opening, so there is no previous row to take a priority from and it
    // falls back to 0.
    menu->DrawSpace(StatsMenu::kPreviousPriority, 12);
    ASSERT_EQ(menu->rows.size(), 1u);
    EXPECT_EQ(menu->rows[0].priority, 0) << "queued first";
    menu->rows.clear();
}

TEST_F(StatsMenuTest, SplitLabelValueCutsAtEveryColonOfOneKind) {
    struct Case {
        std::string text;
        std::string label, value;
    };
    // Some literals are broken after \x9A because a hex escape takes in all the hex digits that
    // follow, and both "12" and "a" would be read as part of it.
    const std::vector<Case> cases = {
        {"Thrust: 12.5t", "Thrust", " 12.5t"},
        {"Thrust 12.5t", "ERROR", "ERROR"},
        {"推力\xEF\xBC\x9A"
         "12.5t",
         "推力", "12.5t"},
        {"A:B:C", "A", "B"},
        {":x", "", "x"},
        {"Mixed\xEF\xBC\x9A"
         "a:b",
         "Mixed\xEF\xBC\x9A"
         "a",
         "b"},  // ":" wins when both occur
    };
    // Index 0 asks for the label and 1 for the value. Text without a colon gives ERROR for both,
    // and the C of "A:B:C" is reached by neither.
    for (const Case& c : cases) {
        EXPECT_EQ(StatsMenu::SplitLabelValue(0, c.text), c.label) << c.text;
        EXPECT_EQ(StatsMenu::SplitLabelValue(1, c.text), c.value) << c.text;
    }
}

TEST_F(StatsMenuTest, StatRowsShowTheirSplitTextsWithLineBreaksInTheLabelAsBlanks) {
    Open([](StatsMenu& m) { m.DrawStat(0, "Dry\nmass: 12.5t", std::string("Size: 000.0t")); });
    // Index 0 is the back panel, so the stat row is at 1.
    const SceneObject* row = menu->createdObjects[1].Get();
    EXPECT_EQ(Text(row, "Label Text"), "Dry mass");
    EXPECT_EQ(Text(row, "Value Text"), " 12.5t");
    // The size text is split like the main one and just its value part is shown. The blank after
    // the colon stays in both.
    EXPECT_EQ(Text(row, "Value Size"), " 000.0t");
}

TEST_F(StatsMenuTest, SliderDragMovesInStepsOfAFiftiethAndFlagsOnlyThePressesFirstChange) {
    std::vector<std::pair<float, bool>> calls;
    float fill = 0.5f;
    Open([&](StatsMenu& m) {
        // The setter records without changing fill, so the getter keeps returning 0.5. Reaching
        // 0.6 later shows that the drag adds up its own moves.
        m.DrawSlider(
            0, [] { return std::string("Throttle: 50%"); }, {}, [&fill] { return fill; },
            [&calls](float value, bool touchStart) { calls.emplace_back(value, touchStart); }, {}, {});
    });
    auto* back = menu->createdObjects[0]->Find("Back")->GetComponent<Button>();
    back->onDown.Invoke(InputStartData{InputType::Touch, TouchPosition{{0, 0}}});
    auto drag = [back](float dx) {
        // The position stays at the origin: the delta alone moves the value, as a share of the
        // frame's width of 200.
        back->onHold.Invoke(InputStayData{InputType::Touch, TouchPosition{{0, 0}}, TouchDelta{{dx, 0}}});
    };
    // 10 / 200 = 0.05, so 0.5 becomes 0.55, exactly one step.
    drag(10);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FLOAT_EQ(calls[0].first, 0.55f);
    EXPECT_TRUE(calls[0].second);
    // Another 0.01 gives 0.56, nearest to the step 0.55. The fraction is kept, so the 8 that
    // follows makes 0.6 and not 0.59.
    drag(2);
    EXPECT_EQ(calls.size(), 1u) << "0.56 rounds to the value already given";
    drag(8);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FLOAT_EQ(calls[1].first, 0.6f);
    EXPECT_FALSE(calls[1].second);

    // Past the end the drag keeps counting, so the pointer must come back before the value moves.
    drag(200);
    // The running value is now 0.6 + 200 / 200 = 1.6, handed out as 1.
    EXPECT_FLOAT_EQ(calls.back().first, 1.0f);
    const std::size_t atEnd = calls.size();
    drag(-60);
    EXPECT_EQ(calls.size(), atEnd) << "1.3 still clamps to 1";
    // 1.3 less 70 / 200 = 0.35 is 0.95, back inside the range.
    drag(-70);
    EXPECT_FLOAT_EQ(calls.back().first, 0.95f);
}

TEST_F(StatsMenuTest, AFalseConditionIgnoresThePlayerButRowsStillRefresh) {
    int toggles = 0, clicks = 0, fills = 0;
    std::string value = "1t";
    engine::HandlerList<> changed;
    // These stand in for a variable's change event: a row adds its refresh when created and takes
    // the same one off later.
    auto reg = [&changed](const engine::Handler<>& refresh) { changed += refresh; };
    auto unreg = [&changed](const engine::Handler<>& refresh) { changed -= refresh; };
    Open(
        [&](StatsMenu& m) {
            m.DrawStat_Separate(
                0, [] { return std::string("Mass"); }, [&value] { return value; }, {}, reg, unreg);
            m.DrawToggle(
                0, [] { return std::string("Lights"); }, [&toggles] { ++toggles; }, [] { return false; }, {},
                {});
            // The button itself is enabled, so the condition alone can be what stops its click.
            m.DrawButton(
                0, "Fuel", "Fill", [&clicks] { ++clicks; }, true);
            m.DrawSlider_Separate(
                0, [] { return std::string("Throttle"); }, [] { return std::string("50%"); }, {},
                [] { return 0.5f; }, [&fills](float, bool) { ++fills; }, {}, {});
        },
        [] { return false; });
    driver.Step();  // the rows' buttons start
    EXPECT_FALSE(menu->CanInteract());
    // The stat takes up indices 0 to 2 with its panel and space, which puts the switch at 3, the
    // button at 4 and the slider at 5.
    Click(menu->createdObjects[3]->GetComponentInChildren<ToggleButton>());
    Click(menu->createdObjects[4]->GetComponentInChildren<Button>());
    auto* back = menu->createdObjects[5]->Find("Back")->GetComponent<Button>();
    back->onDown.Invoke(InputStartData{InputType::Touch, TouchPosition{{0, 0}}});
    // Half the frame's width is ten steps, so the drag is far too long to be lost to rounding.
    back->onHold.Invoke(InputStayData{InputType::Touch, TouchPosition{{0, 0}}, TouchDelta{{100, 0}}});
    EXPECT_EQ(toggles, 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(fills, 0);

    value = "2t";
    // The condition bars input, not updates: the row reads its value again when the list is
    // invoked.
    changed.Invoke();
    EXPECT_EQ(Text(menu->createdObjects[1].Get(), "Value Text"), "2t");
}

TEST_F(StatsMenuTest, AllowedTapsRunTheirActionsAndAButtonRefreshesItsTextsAfterTheClick) {
    int toggles = 0;
    int clicks = 0;
    Open([&](StatsMenu& m) {
        m.DrawToggle(
            0, [] { return std::string("Lights"); }, [&toggles] { ++toggles; }, [] { return true; }, {}, {});
        // No register functions are given, so "Used 1" can come from the click's own refresh and
        // from no change event.
        m.DrawButton(
            0, [&clicks] { return "Used " + std::to_string(clicks); }, [] { return std::string("Use"); },
            [&clicks] { ++clicks; }, {}, {}, {});
        // Adds 10 where the other button adds 1, so a total of 1 shows which of them ran.
        m.DrawFullButton(
            0, "Launch", [&clicks] { clicks += 10; }, false);
    });
    driver.Step();  // the rows' buttons start
    Click(menu->createdObjects[0]->GetComponentInChildren<ToggleButton>());
    auto* button = menu->createdObjects[1]->GetComponentInChildren<Button>();
    auto* disabled = menu->createdObjects[2]->GetComponentInChildren<Button>();
    EXPECT_TRUE(button->isEnabled) << "no predicate: enabled";
    EXPECT_FALSE(disabled->isEnabled);
    Click(button);
    Click(disabled);
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Text(menu->createdObjects[1].Get(), "Label Text"), "Used 1");
}

TEST_F(StatsMenuTest, OpeningAgainRunsTheFirstCloseActionOnceBeforeTheSecondBuild) {
    std::vector<std::string> log;
    MenuOpenState first = menu->Open(
        {}, [&log](StatsMenu&) { log.push_back("build 1"); }, false, [&log] { log.push_back("open 1"); },
        [&log] { log.push_back("close 1"); });
    // The menu is still open here, so "close 1" has to run before "build 2".
    menu->Open(
        {}, [&log](StatsMenu&) { log.push_back("build 2"); }, false, {},
        [&log] { log.push_back("close 2"); });
    EXPECT_FALSE(first.isOpen());
    // The state belongs to its own opening. Closing it late must leave the second one open, so
    // "close 2" is not in the log yet.
    first.Close();  // already closed: nothing
    EXPECT_EQ(log, (std::vector<std::string>{"build 1", "open 1", "close 1", "build 2"}));
    menu->Close();
    EXPECT_EQ(log.back(), "close 2");
    EXPECT_FALSE(menu->menuHolder->activeSelf());
}

TEST_F(StatsMenuTest, SkippingTheAnimationWithoutOneStillOpens) {
    // The builder sets no animation, and the request to skip one must cope with that.
    ASSERT_FALSE(menu->popupAnimation);
    MenuOpenState state = menu->Open(
        {}, [](StatsMenu& m) { m.DrawTitle("Tank"); }, true);
    EXPECT_TRUE(state.isOpen());
    EXPECT_TRUE(menu->titleHolder->activeSelf());
    state.Close();
    EXPECT_FALSE(state.isOpen());
    // Drawing a title showed the holder; closing hides it again, so a later menu without a title
    // does not show this one.
    EXPECT_FALSE(menu->titleHolder->activeSelf());
}

TEST_F(StatsMenuTest, RowsRefreshOnTheirVariableUntilTheMenuClosesAndUnregisters) {
    float mass = 1;
    engine::HandlerList<> changed;
    int registered = 0, unregistered = 0;
    Open([&](StatsMenu& m) {
        // The getter is read again at each refresh, so changing mass and invoking the list is
        // enough to get "3t" on the row.
        m.DrawStat(
            0, [&mass] { return "Mass: " + std::to_string(static_cast<int>(mass)) + "t"; }, {},
            [&](const engine::Handler<>& refresh) {
                ++registered;
                changed += refresh;
            },
            [&](const engine::Handler<>& refresh) {
                ++unregistered;
                changed -= refresh;
            });
    });
    EXPECT_EQ(registered, 1);
    mass = 3;
    changed.Invoke();
    EXPECT_EQ(Text(menu->createdObjects[1].Get(), "Value Text"), " 3t");
    menu->Close();
    EXPECT_EQ(unregistered, 1);
    // Handlers are removed by comparison, so the one passed at closing must equal the one that was
    // registered.
    EXPECT_TRUE(changed.Empty()) << "the same refresh was removed";
    EXPECT_TRUE(menu->createdObjects.empty());
    EXPECT_EQ(menu->statsHolderLayout->ElementCount(), 2) << "the fixed frame stays";
}

}  // namespace
}  // namespace Tavo
