/*
 * Loads a row of widgets from template text, clones it under a canvas and checks that the values
 * written in the template reach the copy. The data passes from text to a source tree, then to the
 * clone, and one driver step follows before anything is measured. The checks cover plain fields,
 * enum names, a colour, references between objects and the layout that results, so a field lost at
 * any stage shows up as a wrong value or position.
 */
#include "engine/ui/UIFields.h"

#include "tests/engine/ui/UITestSupport.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/core/SceneObject.h"
#include "engine/core/templates/TemplateLoader.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/widgets/DropDown.h"
#include "engine/ui/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;

namespace {

// A row stretched along the top of its parent with a filled bar image, an input field and a drop-down.
constexpr const char* kRowTemplate = R"({
  "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                         "anchoredPosition": [0, -10], "sizeDelta": [-20, 60]}},
    {"type": "LayoutGroup", "fields": {"axis": "Horizontal", "spacing": 8, "childAlignment": "MiddleLeft",
                                       "padding": {"left": 4, "right": 6, "top": 0, "bottom": 0},
                                       "childControlWidth": false, "childControlHeight": false,
                                       "childForceExpandWidth": false, "childForceExpandHeight": false}},
    {"type": "Image", "fields": {"color": "#FF8000FF", "type": "Filled", "fillMethod": "Horizontal",
                                 "fillAmount": 0.3}}
  ],
  "children": [
    {"name": "Field",
     "components": [
       {"type": "RectTransform", "fields": {"sizeDelta": [120, 30]}},
       {"type": "InputField", "fields": {"text": "Rocket", "characterLimit": 12, "contentType": "Alphanumeric",
                                         "textComponent": "Field/Text"}}],
     "children": [
       {"name": "Text",
        "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
          {"type": "TextLabel", "fields": {"fontSize": 20, "alignment": "MiddleLeft", "wrap": false}}]}]},
    {"name": "Choice",
     "components": [
       {"type": "RectTransform", "fields": {"sizeDelta": [90, 30]}},
       {"type": "DropDown", "fields": {"options": [{"text": "Earth"}, {"text": "Mars"}], "value": 1,
                                       "captionText": "Choice/Caption"}}],
     "children": [
       {"name": "Caption", "components": [{"type": "RectTransform"}, {"type": "TextLabel"}]}]}
  ]
})";

}  // namespace

TEST(UIFields, TemplatesReadAndCloneWithTheirValues) {
    engine::UIFields::Register();
    engine::UIFields::Register();  // a second call does nothing
    engine::HeadlessDriver driver;
    uitest::ScreenSize screen(400, 300);
    SceneObject* row = engine::TemplateLoader::LoadText(kRowTemplate, "Row.template.json", "Row");
    ASSERT_NE(row, nullptr);
    engine::Canvas* canvas = uitest::MakeCanvas();
    // The canvas is the clone's parent, so the stretched anchors resolve against its 400 x 300
    // area and not against anything around the loaded source.
    SceneObject* copy = engine::CloneObject(*row, canvas->transform());
    driver.Step();

    // Placed by its anchors in its new parent: the canvas's width less 20, 60 high, 10 below the top.
    auto* rect = RectTransform::Of(*copy);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchorMin(), Vector2(0, 1));
    EXPECT_EQ(rect->pivot(), Vector2(0.5f, 1));
    EXPECT_EQ(rect->rect().size(), Vector2(380, 60));
    // Corner 1 is the upper left. The 380 wide row is centred in 400, leaving 10 at the left, and
    // its top edge sits at 300 - 10 = 290.
    const auto corners = rect->GetWorldCorners();
    EXPECT_NEAR(corners[1].x, 10, 1e-3f);
    EXPECT_NEAR(corners[1].y, 290, 1e-3f);

    auto* group = copy->GetComponent<engine::LayoutGroup>();
    EXPECT_EQ(group->axis(), engine::LayoutAxis::Horizontal);
    // Left and right differ, so a swap of the two would be noticed.
    EXPECT_EQ(group->padding(), (engine::RectOffset{4, 6, 0, 0}));
    EXPECT_EQ(group->spacing(), 8);
    EXPECT_EQ(group->childAlignment(), engine::TextAlignment::MiddleLeft);
    EXPECT_FALSE(group->childControlWidth());
    EXPECT_FALSE(group->childForceExpandHeight());
    auto* bar = copy->GetComponent<engine::Image>();
    EXPECT_EQ(bar->type(), engine::Image::Type::Filled);
    EXPECT_EQ(bar->fillAmount(), 0.3f);
    // The hex pair 80 is 128 of 255, about 0.502, so the expected green is written as that
    // fraction and not as 0.5.
    EXPECT_EQ(bar->color(), engine::Color(1, 128 / 255.0f, 0, 1));

    // References inside the tree point at the copy's own objects.
    auto* field = copy->Find("Field")->GetComponent<engine::InputField>();
    // Paths start at the root of the row, both in this lookup and in the template's textComponent
    // entry, which is why the field names its own child as Field/Text. The pointer comparison
    // fails if the reference still leads to the source's label.
    auto* fieldText = copy->Find("Field/Text")->GetComponent<engine::TextLabel>();
    EXPECT_EQ(field->textComponent(), fieldText);
    EXPECT_EQ(field->text(), "Rocket");
    // The template gives this label no text of its own, so the word must have come from the input
    // field.
    EXPECT_EQ(fieldText->text(), "Rocket");
    EXPECT_EQ(fieldText->fontSize(), 20);
    EXPECT_EQ(fieldText->alignment(), engine::TextAlignment::MiddleLeft);
    EXPECT_EQ(field->characterLimit(), 12);
    EXPECT_EQ(field->contentType(), engine::InputField::ContentType::Alphanumeric);
    auto* choice = copy->Find("Choice")->GetComponent<engine::DropDown>();
    EXPECT_EQ(choice->captionText(), copy->Find("Choice/Caption")->GetComponent<engine::TextLabel>());
    EXPECT_EQ(choice->value(), 1);
    // Options count from zero, so value 1 selects the second. The caption has no text in the
    // template either, which shows that the drop-down filled it in.
    EXPECT_EQ(choice->captionText()->text(), "Mars");

    // The row laid its children out in the copy: 4 in from the left, 8 apart, centred vertically.
    const auto fieldCorners = RectTransform::Of(*copy->Find("Field"))->GetWorldCorners();
    // The row spans 230 to 290 in height, so a child 30 high is centred with its bottom at 230 +
    // 15 = 245. Its left edge is the row's 10 plus the padding of 4.
    EXPECT_NEAR(fieldCorners[0].x, 14, 1e-3f);
    EXPECT_NEAR(fieldCorners[0].y, 245, 1e-3f);
    const auto choiceCorners = RectTransform::Of(*copy->Find("Choice"))->GetWorldCorners();
    // The first child ends at 14 + 120 = 134, and the spacing of 8 follows. This relies on the
    // group leaving the width of 120 alone, as childControlWidth is false.
    EXPECT_NEAR(choiceCorners[0].x, 142, 1e-3f);
}
