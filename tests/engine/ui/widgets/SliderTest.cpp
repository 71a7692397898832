/*
 * Sets a slider from code and by mouse and checks its value, its change events and the anchors of
 * its fill and handle. The fixture places both rects under an area that spans the slider, so a
 * normalized value can be read directly as an anchor position. Its handler logs each reported
 * value as text.
 */
#include "engine/ui/widgets/Slider.h"

#include "tests/engine/ui/widgets/WidgetFixture.h"
#include "engine/core/Handler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using engine::RectTransform;
using engine::Slider;
using engine::Vector2;

namespace {

class SliderTest : public uitest::WidgetFixture {
protected:
    SliderTest() {
        // 200 x 20 at the screen's centre: x 100..300.
        auto* rect = uitest::MakeBox(canvas->transform(), "Slider", {200, 20});
        rect->sceneObject()->AddComponent<engine::Image>();
        slider = rect->sceneObject()->AddComponent<Slider>();
        auto* area =
            uitest::MakeRect(rect->transform(), "Fill Area", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        // The fill starts with both anchors at x 0. The slider moves them as the value changes.
        fill = uitest::MakeRect(area->transform(), "Fill", {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        fill->sceneObject()->AddComponent<engine::Image>();
        handle = uitest::MakeRect(area->transform(), "Handle", {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {10, 0});
        handle->sceneObject()->AddComponent<engine::Image>();
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        // Values are logged through std::to_string, so expected lists are built with it too.
        slider->onValueChanged += engine::Handler<float>::Keyed(
            engine::HandlerKey(this), [this](float v) { log.push_back(std::to_string(v)); });
        driver.Step();
    }

    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
};

}  // namespace

TEST_F(SliderTest, ValuesAreClampedAndWholeNumbersRoundHalvesToEven) {
    slider->SetMaxValue(10);
    struct Row {
        bool whole;
        float set;
        float value;
    };
    // Values are clamped to 0..10. Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    // The last row leaves the slider at 0, which the silent set below relies on.
    const Row rows[] = {{false, 3.25f, 3.25f}, {false, 12, 10},  {false, -1, 0}, {true, 2.5f, 2},
                        {true, 3.5f, 4},       {true, 7.49f, 7}, {true, 0.5f, 0}};
    for (const Row& row : rows) {
        slider->SetWholeNumbers(row.whole);
        slider->SetValue(row.set);
        EXPECT_EQ(slider->value(), row.value) << "set " << row.set << (row.whole ? " whole" : "");
    }
    log.clear();
    slider->SetValue(0);  // already 0
    EXPECT_TRUE(log.empty());
    slider->SetValueWithoutNotify(6);
    EXPECT_TRUE(log.empty());
    // 6 in the range 0..10 is 0.6.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.6f);
}

TEST_F(SliderTest, PressAndDragSetTheValueAndTheFillFollows) {
    // The slider starts at x 100 and is 200 wide: (150 - 100) / 200 = 0.25.
    Press({150, 150});  // a quarter along
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_EQ(fill->anchorMax(), Vector2(0.25f, 1));
    EXPECT_EQ(handle->anchorMin(), Vector2(0.25f, 0));
    MoveTo({250, 160});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    // x 400 would give 1.5, which is clamped to 1.
    MoveTo({400, 160});  // past the end
    EXPECT_FLOAT_EQ(slider->value(), 1);
    // Releasing at the same point changes no value, so the log keeps three lines.
    Release({400, 160});
    EXPECT_EQ(log,
              (std::vector<std::string>{std::to_string(0.25f), std::to_string(0.75f), std::to_string(1.0f)}));

    // Right to left: the fill grows from the right.
    slider->SetDirection(Slider::Direction::RightToLeft);
    // Measured from the right edge: (300 - 150) / 200 = 0.75. The fill spans 0.25 to 1.
    Click({150, 150});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_EQ(fill->anchorMin(), Vector2(0.25f, 0));
    EXPECT_EQ(fill->anchorMax(), Vector2(1, 1));

    // A filled image as the fill is filled instead of stretched.
    auto* image = fill->sceneObject()->GetComponent<engine::Image>();
    image->SetType(engine::Image::Type::Filled);
    slider->SetValue(0.4f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.4f);
}
