#include "engine/ui/widgets/DropDown.h"

#include "tests/engine/ui/widgets/WidgetFixture.h"
#include "engine/core/Handler.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/ui/widgets/DropDownItem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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

TEST_F(DropDownTest, ALongListStaysOnTheScreenAndScrollsToItsLastOption) {
    // A 1280 x 720 window and 40 options of 40: the whole list (1600) is more than twice the screen.
    engine::Display::SetSize(1280, 720);
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) names.push_back("Option " + std::to_string(i));
    dropDown->ClearOptions();
    dropDown->AddOptions(names);
    dropDown->SetItemHeight(40);
    rect->SetAnchoredPosition({0, 200});  // y 545..575 on the screen
    driver.Step();
    struct Row {
        const char* name;
        const engine::Rect* safeArea;  // null: the whole screen
    };
    const engine::Rect notch{0, 40, 1280, 640};
    const Row rows[] = {{"whole screen", nullptr}, {"a safe area 40 px in from top and bottom", &notch}};
    for (const Row& row : rows) {
        engine::Display::SetSafeAreaOverride(row.safeArea);
        driver.Step();
        const engine::Rect safe = engine::Display::safeArea();
        Click({640, 560});
        ASSERT_TRUE(dropDown->isOpen()) << row.name;
        RectTransform* list = dropDown->openList();
        const auto screenCorners = [&] {
            const auto c = list->GetWorldCorners();  // overlay at scale 1: world units are pixels
            return std::pair<Vector2, Vector2>{c[0].XY(), c[2].XY()};
        };
        auto [low, high] = screenCorners();
        EXPECT_GE(low.y, safe.yMin() - 1e-3f) << row.name;
        EXPECT_LE(high.y, safe.yMax() + 1e-3f) << row.name;
        EXPECT_NEAR(high.y, 545, 1e-3f) << row.name << ": right below the drop-down";

        // The wheel over the list scrolls it to the end and no further; the last entry can be chosen.
        for (int i = 0; i < 60; ++i) {
            engine::Input::QueueMousePosition({640, (low.y + high.y) / 2});
            engine::Input::QueueScroll({0, -1});
            driver.Step();
        }
        EXPECT_NEAR(dropDown->listScroll(), 1600 - (high.y - low.y), 1e-3f) << row.name;
        auto* last = list->sceneObject()->GetComponentsInChildren<engine::DropDownItem>().back();
        const auto itemCorners = RectTransform::Of(*last->sceneObject())->GetWorldCorners();
        EXPECT_NEAR(itemCorners[0].y, low.y, 1e-3f) << row.name << ": the last entry sits at the bottom";
        Click({640, low.y + 20});
        EXPECT_FALSE(dropDown->isOpen()) << row.name;
        EXPECT_EQ(dropDown->value(), 39) << row.name;
        dropDown->SetValueWithoutNotify(0);
    }
    engine::Display::SetSafeAreaOverride(nullptr);

    // Dragging the list moves it with the pointer and chooses nothing.
    Click({640, 560});
    Press({640, 300});
    MoveTo({640, 420});
    Release({640, 420});
    EXPECT_TRUE(dropDown->isOpen());
    EXPECT_NEAR(dropDown->listScroll(), 120, 1e-3f);
    EXPECT_EQ(dropDown->value(), 0);

    // A smaller window while the list is open: placed again, inside the new screen.
    engine::Display::SetSize(1280, 400);
    driver.Step();
    ASSERT_TRUE(dropDown->isOpen());
    const auto c = dropDown->openList()->GetWorldCorners();
    EXPECT_GE(c[0].y, -1e-3f);
    EXPECT_LE(c[2].y, 400 + 1e-3f);
    dropDown->Hide();
}
