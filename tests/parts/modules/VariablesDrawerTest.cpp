/*
 * Tests the rows a VariablesDrawer puts in the stats menu, and how input on a row gets back to the
 * variables. Each element names a variable type and a draw type, and the row made from them reads
 * or writes the matching reference. Open lets the first drawer of a group draw for all of them,
 * after which Created finds a row by name and the tests read its texts or send it input. A change
 * made on a row is expected in every drawer of the group, at the same element.
 */
#include "src/parts/modules/VariablesDrawer.h"

#include "src/input/InputEndData.h"
#include "src/input/InputStartData.h"
#include "src/input/InputStayData.h"
#include "src/parts/PartFields.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/ToggleButton.h"
#include "src/world/scene/PartDrawSettings.h"
#include "tests/parts/StandInRockets.h"
#include "tests/parts/stats/StatEditScene.h"
#include "tests/parts/stats/StatsMenuBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using Element = VariablesDrawer::DrawElement;
using Type = VariablesDrawer::VariableType;
using testing::RecordingUndoManager;
using testing::StandInRockets;
using testing::StatsMenuBuilder;

// This and the two builders below fill only the reference that matches variableType. The value
// goes in as a local value, with no variable bound to it.
Element FloatElement(float value, VariablesDrawer::FloatDrawType draw, std::string units = {}) {
    Element element;
    element.label.TranslatableName = "Size";
    element.label.plainText = true;
    element.variableType = Type::Float;
    element.floatDrawType = draw;
    element.floatReference.localValue = value;
    element.units = std::move(units);
    return element;
}
Element StringElement(const char* value, VariablesDrawer::StringDrawType draw, std::string units = {}) {
    Element element;
    element.label.TranslatableName = "Name";
    element.label.plainText = true;
    element.variableType = Type::String;
    element.stringDrawType = draw;
    element.stringReference.localValue = std::string(value);
    element.units = std::move(units);
    return element;
}
Element BoolElement(bool value) {
    Element element;
    element.label.TranslatableName = "Lights";
    element.label.plainText = true;
    element.variableType = Type::Bool;
    element.boolReference.localValue = value;
    return element;
}

class VariablesDrawerTest : public ::testing::Test {
protected:
    VariablesDrawerTest() { PartFields::Register(); }

    // A part of its own holding a drawer with the one element.
    static VariablesDrawer* MakeDrawer(Element element) {
        // With one part for each drawer, the number of parts in an undo step shows how many
        // drawers it covers.
        Part* part = StandInRockets::MakePart("Gauge");
        auto* drawer =
            engine::SceneObject::Create("Drawer", part->transform())->AddComponent<VariablesDrawer>();
        // Further elements can be pushed by the test, as long as that happens before Open draws
        // the rows.
        drawer->elements.push_back(std::move(element));
        return drawer;
    }
    void Open(const std::vector<VariablesDrawer*>& group) {
        menu->Open(
            {}, [&](StatsMenu& m) { group.front()->Draw(group, m, PartDrawSettings::Build); }, true);
        driver.Step();  // the rows' buttons start
    }
    // Gives the first object of that name, or null. Two rows of the same name in one menu could
    // not be told apart, so tests with several rows use different kinds.
    engine::SceneObject* Created(const char* name) const {
        for (const auto& object : menu->createdObjects)
            if (object->name() == name) return object.Get();
        return nullptr;
    }

    engine::HeadlessDriver driver{0.05f};
    StatsMenu* menu = StatsMenuBuilder::Build();
};

TEST_F(VariablesDrawerTest, StatRowsShowTheValueWithItsUnitsAfterABlank) {
    struct Case {
        Element element;
        const char* value;
    };
    // Units made only of blanks count as none, so "  " leaves no trailing space. Large values get
    // no digit grouping: -1250 stays as it is.
    const std::vector<Case> cases{
        {FloatElement(2.5f, VariablesDrawer::FloatDrawType::Stat, "t"), "2.5 t"},
        {FloatElement(2.5f, VariablesDrawer::FloatDrawType::Stat), "2.5"},
        {FloatElement(2.5f, VariablesDrawer::FloatDrawType::Stat, "  "), "2.5"},
        {FloatElement(0.1f, VariablesDrawer::FloatDrawType::Stat), "0.1"},
        {FloatElement(-1250.0f, VariablesDrawer::FloatDrawType::Stat, "m"), "-1250 m"},
        {StringElement("Kestrel", VariablesDrawer::StringDrawType::Stat, "Mk2"), "Kestrel Mk2"},
        {StringElement("Kestrel", VariablesDrawer::StringDrawType::Stat), "Kestrel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Open has to remove the rows of the case before, as Created would otherwise find the old
        // "Stat" row first and every later value would be compared with "2.5 t".
        Open({MakeDrawer(c.element)});
        engine::SceneObject* row = Created("Stat");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(StatsMenuBuilder::Text(row, "Value Text"), c.value);
        EXPECT_EQ(StatsMenuBuilder::Text(row, "Label Text"), c.element.Label());
        EXPECT_EQ(StatsMenuBuilder::Text(row, "Value Size"), c.value) << "no width text: the value's own";
    }
}

TEST_F(VariablesDrawerTest, ATextElementKeepsItsOpeningTextWhileAStatFollowsTheVariable) {
    VariablesDrawer* drawer = MakeDrawer(StringElement("Apollo", VariablesDrawer::StringDrawType::Text));
    // A second element with the same starting text but its own stringReference, which is why both
    // are set below.
    drawer->elements.push_back(StringElement("Apollo", VariablesDrawer::StringDrawType::Stat));
    Open({drawer});
    drawer->elements[0].stringReference.SetValue(std::string("Artemis"));
    drawer->elements[1].stringReference.SetValue(std::string("Artemis"));
    // Read without another Open or Step, so the stat row must have been updated by the change of
    // the variable itself.
    EXPECT_EQ(StatsMenuBuilder::Text(Created("Text"), "Text"), "Apollo");
    EXPECT_EQ(StatsMenuBuilder::Text(Created("Stat"), "Value Text"), "Artemis");
}

TEST_F(VariablesDrawerTest, ASliderShowsWhereTheValueSitsAndADragSetsEveryPartOfTheGroup) {
    RecordingUndoManager* undo = RecordingUndoManager::OpenBuildScene();
    std::vector<VariablesDrawer*> group;
    // The first value is the receiver's. In the range 10 to 30 it fills (15 - 10) / 20 = 0.25 of
    // the slider, which is the x scale checked below.
    for (const float value : {15.0f, 28.0f, 10.0f}) {
        Element element = FloatElement(value, VariablesDrawer::FloatDrawType::Slider, "m");
        element.minValue = 10;
        element.maxValue = 30;
        group.push_back(MakeDrawer(element));
    }
    Open(group);
    engine::SceneObject* row = Created("Slider Row");
    ASSERT_NE(row, nullptr);
    EXPECT_FLOAT_EQ(row->Find("Back/Slider")->transform()->localScale().x, 0.25f);
    EXPECT_EQ(StatsMenuBuilder::Text(row, "Value Text"), "15 m");

    auto* back = row->Find("Back")->GetComponent<Button>();
    // The press comes before the drags and is not repeated between them, so both belong to one
    // gesture.
    back->onDown.Invoke(InputStartData{InputType::Touch, TouchPosition{{0, 0}}});
    // Only the delta moves the slider; the touch position stays at the origin throughout.
    auto drag = [back](float pixels) {
        back->onHold.Invoke(InputStayData{InputType::Touch, TouchPosition{{0, 0}}, TouchDelta{{pixels, 0}}});
    };
    // A quarter of the width adds 0.25 to the receiver's fill of 0.25, and 10 + 0.5 * 20 = 20. The
    // others take that same value and not their own plus the movement, which would have brought
    // the 10 to 15.
    drag(0.25f * StatsMenuBuilder::kSliderWidth);
    for (VariablesDrawer* drawer : group) EXPECT_FLOAT_EQ(drawer->elements[0].floatReference.Value(), 20.0f);
    EXPECT_EQ(StatsMenuBuilder::Text(row, "Value Text"), "20 m") << "the row follows the variable";
    EXPECT_FLOAT_EQ(row->Find("Back/Slider")->transform()->localScale().x, 0.5f);

    // Continues from where the first drag ended: 0.5 + 0.1 = 0.6, and 10 + 0.6 * 20 = 22.
    drag(0.1f * StatsMenuBuilder::kSliderWidth);
    EXPECT_FLOAT_EQ(group[2]->elements[0].floatReference.Value(), 22.0f);
    // Each drag records a change, but only one of the two opens an undo step, so one undo takes
    // back the whole gesture.
    ASSERT_EQ(undo->steps.size(), 2u);
    EXPECT_EQ(undo->OpenedSteps(), 1) << "one drag, one step";
    EXPECT_EQ(undo->steps[0].parts.size(), 3u);
}

TEST_F(VariablesDrawerTest, TheSetterClampsTheFillAndAnEmptyRangeShowsNoFill) {
    Element element = FloatElement(5, VariablesDrawer::FloatDrawType::Slider);
    element.minValue = 10;
    element.maxValue = 30;
    VariablesDrawer* drawer = MakeDrawer(element);
    // Fills outside 0 to 1 land on the ends of the range, and 0.75 gives 10 + 0.75 * 20 = 25.
    for (const auto& [fill, value] :
         {std::pair{-0.5f, 10.0f}, std::pair{1.5f, 30.0f}, std::pair{0.75f, 25.0f}}) {
        drawer->SetFill({drawer}, 0, fill);
        EXPECT_FLOAT_EQ(drawer->elements[0].floatReference.Value(), value) << fill;
    }
    // Now both ends are 30 while the value is still 25. The fill cannot be a plain division by the
    // width of the range, which is zero, and has to come out as 0.
    drawer->elements[0].minValue = 30;
    EXPECT_FLOAT_EQ(drawer->elements[0].Fill(), 0.0f);
}

TEST_F(VariablesDrawerTest, ATapOnAToggleGivesEveryPartTheOppositeOfTheReceiver) {
    std::vector<VariablesDrawer*> group;
    // The receiver is on, so all go off. The middle one is off already and must stay so, which
    // flipping each part by itself would get wrong.
    for (const bool value : {true, false, true}) group.push_back(MakeDrawer(BoolElement(value)));
    Open(group);
    engine::SceneObject* row = Created("Toggle");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(StatsMenuBuilder::Text(row, "Label Text"), "Lights");
    row->GetComponentInChildren<ToggleButton>()->OnInputEnd(
        InputEndData{InputType::Touch, TouchPosition{{0, 0}}, true});
    for (VariablesDrawer* drawer : group) EXPECT_FALSE(drawer->elements[0].boolReference.Value());
}

TEST_F(VariablesDrawerTest, DrawersAreAlikeWhenTheirTypesAndLabelsMatchInOrder) {
    // MakeDrawer needs one element, so it gets a copy of the first, and the full list then
    // replaces it.
    auto key = [](std::vector<Element> elements) {
        VariablesDrawer* drawer = MakeDrawer(elements.front());
        drawer->elements = std::move(elements);
        return drawer->GroupKey();
    };
    const std::string floatThenBool =
        key({FloatElement(1, VariablesDrawer::FloatDrawType::Stat), BoolElement(true)});
    // The key is each element's type name followed by its label, in element order: "Float" "Size",
    // then "Bool" "Lights".
    EXPECT_EQ(floatThenBool, "FloatSizeBoolLights");
    EXPECT_EQ(key({FloatElement(9, VariablesDrawer::FloatDrawType::Slider), BoolElement(false)}),
              floatThenBool)
        << "values and draw types play no part";
    // The same two elements the other way round. Order has to count, because a group's changes are
    // applied by element index.
    EXPECT_NE(key({BoolElement(true), FloatElement(1, VariablesDrawer::FloatDrawType::Stat)}), floatThenBool);
}

}  // namespace
}  // namespace Tavo
