#include "engine/ui/widgets/DropDown.h"

#include "tests/engine/ui/widgets/WidgetFixture.h"
#include "engine/core/Handler.h"
#include "engine/ui/widgets/DropDownItem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

using engine::DropDown;
using engine::RectTransform;
using engine::Vector2;

namespace {

class DropDownTest : public uitest::WidgetFixture {
protected:
    DropDownTest() {
        // 160 x 30 at the screen's centre: x 120..280, y 135..165. Entries are 30 high.
        rect = uitest::MakeBox(canvas->transform(), "DropDown", {160, 30});
        rect->sceneObject()->AddComponent<engine::Image>()->SetColor({0.9f, 0.9f, 0.9f, 1});
        dropDown = rect->sceneObject()->AddComponent<DropDown>();
        auto* captionRect =
            uitest::MakeRect(rect->transform(), "Caption", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        caption = captionRect->sceneObject()->AddComponent<engine::TextLabel>();
        caption->SetFontSize(18);
        dropDown->SetCaptionText(caption);
        dropDown->SetItemHeight(30);
        dropDown->AddOptions({"Earth", "Moon", "Mars"});
        dropDown->onValueChanged += engine::Handler<int>::Keyed(
            engine::HandlerKey(this), [this](int v) { log.push_back("value " + std::to_string(v)); });
        driver.Step();
    }

    // The screen point of entry `i` of a list that opened downwards.
    static Vector2 Entry(int i) { return {200, 135 - 15 - 30.0f * static_cast<float>(i)}; }

    RectTransform* rect = nullptr;
    DropDown* dropDown = nullptr;
    engine::TextLabel* caption = nullptr;
};

}  // namespace

TEST_F(DropDownTest, PicksAnEntryFromTheOpenedList) {
    EXPECT_EQ(caption->text(), "Earth");
    Click({200, 150});
    ASSERT_TRUE(dropDown->isOpen());
    RectTransform* list = dropDown->openList();
    // On top of the canvas, right below the drop-down, as wide as it, one entry per option.
    EXPECT_EQ(list->transform()->parent(), canvas->transform());
    EXPECT_EQ(list->transform()->GetSiblingIndex(), canvas->transform()->childCount() - 1);
    const auto corners = list->GetWorldCorners();
    EXPECT_NEAR(corners[1].x, 120, 1e-3f);
    EXPECT_NEAR(corners[1].y, 135, 1e-3f);
    EXPECT_NEAR(corners[3].x, 280, 1e-3f);
    EXPECT_NEAR(corners[3].y, 45, 1e-3f);
    const auto texts = list->sceneObject()->GetComponentsInChildren<engine::TextLabel>();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2]->text(), "Mars");
    EXPECT_EQ(texts[2]->fontSize(), 18);

    Click(Entry(2));
    EXPECT_EQ(dropDown->value(), 2);
    EXPECT_EQ(caption->text(), "Mars");
    EXPECT_FALSE(dropDown->isOpen());
    EXPECT_EQ(log, (std::vector<std::string>{"value 2"}));
    driver.Step();
    EXPECT_EQ(canvas->sceneObject()->GetComponentsInChildren<engine::DropDownItem>().size(), 0u);

    // Choosing the chosen one again changes nothing.
    Click({200, 150});
    Click(Entry(2));
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(DropDownTest, PressingElsewhereClosesWithoutAChoice) {
    Click({200, 150});
    ASSERT_TRUE(dropDown->isOpen());
    Click({20, 280});
    EXPECT_FALSE(dropDown->isOpen());
    EXPECT_EQ(dropDown->value(), 0);
    // Pressing the drop-down itself again closes it too.
    Click({200, 150});
    Click({200, 150});
    EXPECT_FALSE(dropDown->isOpen());
    EXPECT_TRUE(log.empty());
}

TEST_F(DropDownTest, OpensUpwardsWhenThereIsNoRoomBelow) {
    rect->SetAnchoredPosition({0, -110});  // y 25..55 on screen: 25 below, 245 above
    Click({200, 40});
    ASSERT_TRUE(dropDown->isOpen());
    const auto corners = dropDown->openList()->GetWorldCorners();
    EXPECT_NEAR(corners[0].y, 55, 1e-3f);
    EXPECT_NEAR(corners[1].y, 145, 1e-3f);
}

TEST_F(DropDownTest, ValuesStayInsideTheOptions) {
    struct Row {
        int set;
        int value;
    };
    for (Row row : {Row{5, 2}, Row{-3, 0}, Row{1, 1}}) {
        dropDown->SetValue(row.set);
        EXPECT_EQ(dropDown->value(), row.value) << "set " << row.set;
    }
    EXPECT_EQ(log, (std::vector<std::string>{"value 2", "value 0", "value 1"}));
    dropDown->SetValueWithoutNotify(2);
    EXPECT_EQ(caption->text(), "Mars");
    EXPECT_EQ(log.size(), 3u);
    dropDown->ClearOptions();
    EXPECT_EQ(caption->text(), "");
    Click({200, 150});
    EXPECT_FALSE(dropDown->isOpen());  // nothing to choose from
}
