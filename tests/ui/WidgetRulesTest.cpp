#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/IconButton.h"
#include "src/ui/widgets/ProgressBar.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/ui/widgets/ValueSlider.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/widgets/Slider.h"

#include <gtest/gtest.h>

#include <string>

namespace Tavo {
namespace {

using engine::SceneObject;

class WidgetRules : public ::testing::Test {
protected:
    // A label as a child of `parent`, read through a text adapter on the same object.
    TextAdapter* AdaptedLabel(const char* name, SceneObject* parent, const char* text) {
        auto* o = SceneObject::Create(name, parent->transform());
        o->AddComponent<engine::RectTransform>();
        o->AddComponent<engine::TextLabel>()->SetText(text);
        return o->AddComponent<TextAdapter>();
    }

    engine::HeadlessDriver driver{0.01f};
};

// The toolkit slider with a value label beside it; the slider also reaches below zero.
struct SliderWithLabel {
    engine::Slider* slider;
    engine::TextLabel* label;
    ValueSlider* value;
};

SliderWithLabel MakeValueSlider() {
    auto* o = SceneObject::Create("Volume");
    o->AddComponent<engine::RectTransform>();
    auto* slider = o->AddComponent<engine::Slider>();
    slider->SetMinValue(-1);
    auto* labelObject = SceneObject::Create("Value", o->transform());
    labelObject->AddComponent<engine::RectTransform>();
    auto* label = labelObject->AddComponent<engine::TextLabel>();
    auto* value = o->AddComponent<ValueSlider>();
    value->slider = slider;
    value->sliderTextField = label;
    return {slider, label, value};
}

TEST_F(WidgetRules, ValueSliderLabelFollowsTheSlider) {
    SliderWithLabel s = MakeValueSlider();
    s.slider->SetValue(0.57f);
    driver.Step();  // start-up shows the value the slider already has
    EXPECT_EQ(s.label->text(), "57%");
    s.slider->SetValue(0.3f);
    EXPECT_EQ(s.label->text(), "30%");  // at once, not a frame later
}

TEST_F(WidgetRules, ValueSliderRoundsTheProductInSinglePrecisionHalvesToEven) {
    SliderWithLabel s = MakeValueSlider();
    driver.Step();
    struct Case {
        float value;
        float multiplier;
        const char* suffix;
        const char* text;
    } cases[] = {
        {0.57f, 100, "%", "57%"},
        {0.125f, 100, "%", "12%"},  // 12.5 to the even neighbour
        {0.005f, 100, "%", "0%"},   // 0.5 likewise
        // In single precision these products are exactly 1.5 and 2.5; in double they would lie just
        // below, respectively above, and round the other way.
        {0.015f, 100, "%", "2%"},
        {0.025f, 100, "%", "2%"},
        {-0.125f, 100, "%", "-12%"},
        {-0.004f, 100, "%", "0%"},  // a rounded negative zero is written without a sign
        {1.0f, 100, "%", "100%"},
        {0.57f, 10, " m", "6 m"},
        {0.25f, 1, "", "0"},
        {0.75f, 1, "", "1"},
    };
    for (const Case& c : cases) {
        s.value->valueMultiplier = c.multiplier;
        s.value->addAfterValue = c.suffix;
        s.slider->SetValue(0.9f);  // force a change, so the next value notifies
        s.slider->SetValue(c.value);
        EXPECT_EQ(s.label->text(), c.text) << c.value << " x " << c.multiplier;
    }
    // A product past what a whole number holds shows at the limit, with its sign.
    for (float multiplier : {1e30f, -1e30f}) {
        s.value->valueMultiplier = multiplier;
        s.value->addAfterValue = "";
        s.slider->SetValue(0.9f);
        s.slider->SetValue(1.0f);
        const std::string shown = s.label->text();
        EXPECT_EQ(shown.size(), multiplier > 0 ? 19u : 20u) << shown;
        EXPECT_EQ(shown.substr(0, multiplier > 0 ? 2 : 3), multiplier > 0 ? "92" : "-92") << shown;
    }
}

TEST_F(WidgetRules, ValueSliderWithoutPartsDoesNothing) {
    auto* o = SceneObject::Create("Bare");
    auto* value = o->AddComponent<ValueSlider>();
    driver.Step();
    value->Refresh(0.5f);  // no label: nothing to write, and no fault

    SliderWithLabel s = MakeValueSlider();
    engine::DestroyImmediate(s.label->sceneObject());
    driver.Step();
    s.slider->SetValue(0.4f);  // a destroyed label counts as absent
    SUCCEED();
}

TEST_F(WidgetRules, ProgressBarFillsTheBarAndLeavesTheTexts) {
    auto* o = SceneObject::Create("Fuel");
    o->AddComponent<engine::RectTransform>();
    auto* image = SceneObject::Create("Bar", o->transform())->AddComponent<engine::Image>();
    image->SetFillMethod(engine::Image::FillMethod::Horizontal);
    auto* bar = o->AddComponent<ProgressBar>();
    bar->bar = image;
    bar->countText = AdaptedLabel("Count", o, "300 / 1000");
    bar->percentText = AdaptedLabel("Percent", o, "30%");

    for (float amount : {0.3f, 0.0f, 1.0f, 0.75f}) {
        bar->UpdatePercent(amount);
        EXPECT_FLOAT_EQ(image->fillAmount(), amount);
    }
    // Callers write the texts; filling the bar never touches them.
    EXPECT_EQ(bar->countText->Text(), "300 / 1000");
    EXPECT_EQ(bar->percentText->Text(), "30%");

    engine::DestroyImmediate(image->sceneObject());
    bar->UpdatePercent(0.5f);  // no bar any more: nothing to fill
}

// An icon button as the menus' templates build it: a button object with an "Icon" image and a "Text".
struct IconButtonParts {
    IconButton* iconButton;
    SceneObject* buttonObject;
    engine::Image* icon;
    engine::TextLabel* label;
};

IconButtonParts MakeIconButton(bool withIcon) {
    auto* holder = SceneObject::Create("Holder");
    holder->AddComponent<engine::RectTransform>();
    auto* buttonObject = SceneObject::Create("Button", holder->transform());
    buttonObject->AddComponent<engine::RectTransform>();
    auto* button = buttonObject->AddComponent<Button>();
    engine::Image* icon = nullptr;
    if (withIcon)
        icon = SceneObject::Create("Icon", buttonObject->transform())->AddComponent<engine::Image>();
    auto* textObject = SceneObject::Create("Text", buttonObject->transform());
    auto* label = textObject->AddComponent<engine::TextLabel>();
    auto* adapter = textObject->AddComponent<TextAdapter>();
    auto* iconButton = holder->AddComponent<IconButton>();
    iconButton->button = button;
    iconButton->icon = icon;
    iconButton->text = adapter;
    return {iconButton, buttonObject, icon, label};
}

TEST_F(WidgetRules, IconButtonShowSwitchesTheButtonObject) {
    IconButtonParts b = MakeIconButton(true);
    driver.Step();
    for (bool show : {false, false, true, true, false}) {
        b.iconButton->SetShow(show);
        EXPECT_EQ(b.buttonObject->activeSelf(), show);
    }
    // Only the button object: the holder with the component stays as it was.
    EXPECT_TRUE(b.iconButton->sceneObject()->activeSelf());
}

TEST_F(WidgetRules, IconButtonSetsIconAndText) {
    auto sprite = engine::Sprite::Create(engine::Texture::Create(4, 4));
    IconButtonParts b = MakeIconButton(true);
    b.iconButton->SetIcon(sprite);
    EXPECT_EQ(b.icon->sprite(), sprite);
    b.iconButton->SetText("Launch");
    EXPECT_EQ(b.label->text(), "Launch");

    IconButtonParts plain = MakeIconButton(false);
    plain.iconButton->SetIcon(sprite);  // the icon is optional: nothing to set
    plain.iconButton->SetText("Build");
    EXPECT_EQ(plain.label->text(), "Build");
}

}  // namespace
}  // namespace Tavo
