#include "src/input/InputEndData.h"
#include "src/input/ScreenManager.h"
#include "src/ui/layout/SizeSyncElement.h"
#include "src/ui/menus/ButtonBuilder.h"
#include "src/ui/menus/ElementGenerator.h"
#include "src/ui/menus/Menu.h"
#include "src/ui/menus/MenuGenerator.h"
#include "src/ui/menus/OptionsMenu.h"
#include "src/ui/menus/TextBuilder.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/SizeClamp.h"
#include "src/ui/widgets/TextAdapter.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIFields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::SceneObject;

struct GeneratorTestRoot : MenuScreen {
    CloseMode GetCloseMode() const override { return CloseMode::None; }
    void OnOpen() override {}
    void OnClose() override {}
};

SceneObject* MakeUI(const char* name, SceneObject* parent) {
    auto* o = SceneObject::Create(name, parent ? parent->transform() : nullptr);
    engine::RectTransform::GetOrAdd(*o);
    return o;
}

// A template element: a wrapper with a size clamp, a text child and (for buttons) an icon child.
LayoutElement* MakeTemplate(const char* name, bool button) {
    SceneObject* o = MakeUI(name, nullptr);
    o->SetActive(false);
    auto* element = o->AddComponent<SizeSyncElement>();
    o->AddComponent<SizeClamp>();
    if (button) o->AddComponent<Button>();
    SceneObject* text = MakeUI("Text", o);
    text->AddComponent<engine::TextLabel>();
    text->AddComponent<TextAdapter>();
    if (button) MakeUI("Icon", o)->AddComponent<engine::Image>();
    return element;
}

// A screen manager over a base screen, the shared options menu and the element templates.
class MenuGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::UIFields::Register();
        // The templates are cloned, which needs the types' factories.
        engine::TypeRegistry::Of<SizeSyncElement>();
        engine::TypeRegistry::Of<SizeClamp>();
        engine::TypeRegistry::Of<Button>();
        engine::TypeRegistry::Of<TextAdapter>();
        engine::Input::Reset();
        engine::Input::Attach(driver.engine());
        screens = SceneObject::Create("Screens")->AddComponent<ScreenManager>();
        base = SceneObject::Create("Base")->AddComponent<GeneratorTestRoot>();
        engine::Ref<GeneratorTestRoot> b(base);
        screens->SetStack([b]() -> Screen* { return b.Get(); });

        SceneObject* optObject = MakeUI("Options", nullptr);
        options = optObject->AddComponent<OptionsMenu>();
        options->holder = engine::RectTransform::Of(*MakeUI("Holder", optObject));
        options->contentHolder =
            engine::RectTransform::Of(*MakeUI("ContentHolder", options->holder->sceneObject()));
        SceneObject* pattern = MakeUI("ContentTemplate", optObject);
        pattern->SetActive(false);
        options->holderTemplate = engine::RectTransform::Of(*pattern);

        auto* registry = SceneObject::Create("Menus");
        registry->SetActive(false);
        registry->AddComponent<Menu>()->optionsMenu = options;
        auto* generator = registry->AddComponent<ElementGenerator>();
        generator->defaultButton = MakeTemplate("Default Button", true);
        generator->defaultText = MakeTemplate("Default Text", false);
        registry->SetActive(true);
        driver.Step();
    }
    void TearDown() override {
        engine::Input::Detach(driver.engine());
        engine::Input::Reset();
    }

    std::vector<Button*> Buttons() const {
        if (!options->content) return {};
        return options->content->sceneObject()->GetComponentsInChildren<Button>();
    }
    void PressEscape() {
        engine::Input::QueueKey(engine::KeyCode::Escape, true);
        driver.Step();
        engine::Input::QueueKey(engine::KeyCode::Escape, false);
        driver.Step();
    }

    engine::HeadlessDriver driver{0.01f};
    ScreenManager* screens = nullptr;
    GeneratorTestRoot* base = nullptr;
    OptionsMenu* options = nullptr;
};

std::string LabelOf(const Button* button) {
    return button->sceneObject()->GetComponentInChildren<engine::TextLabel>(true)->text();
}

TEST_F(MenuGeneratorTest, AskAsyncAnswersConfirmCancelAndEscape) {
    enum class Answer { Confirm, Cancel, Escape };
    struct Case {
        Answer answer;
        bool expected;
    };
    const Case cases[] = {{Answer::Confirm, true}, {Answer::Cancel, false}, {Answer::Escape, false}};
    for (const Case& c : cases) {
        MenuAwaitable<bool> result = MenuGenerator::AskAsync(
            CloseMode::Current, [] { return "Sure?"; }, [] { return "Yes"; }, [] { return "No"; });
        const std::vector<Button*> buttons = Buttons();
        ASSERT_EQ(buttons.size(), 2u);
        EXPECT_EQ(LabelOf(buttons[0]), "No");
        EXPECT_EQ(LabelOf(buttons[1]), "Yes");
        EXPECT_FALSE(result.IsCompleted());
        if (c.answer == Answer::Escape)
            PressEscape();
        else
            buttons[c.answer == Answer::Confirm ? 1 : 0]->onClick.Invoke(InputEndData{});
        ASSERT_TRUE(result.IsCompleted()) << static_cast<int>(c.answer);
        EXPECT_EQ(result.GetResult(), c.expected) << static_cast<int>(c.answer);
        EXPECT_EQ(screens->CurrentScreen(), base);
    }
}

TEST_F(MenuGeneratorTest, OptionsMenuIsBuiltFromTheElementList) {
    struct Case {
        bool title;
        std::vector<std::string> names;  // children of the built content, in order
    };
    const Case cases[] = {
        {true,
         {"Instantiation of: Default Text", "Spacer", "Instantiation of: Default Button",
          "Instantiation of: Default Button"}},
        {false, {"Instantiation of: Default Button", "Instantiation of: Default Button"}},
    };
    for (const Case& c : cases) {
        MenuGenerator::TextFunction title;
        if (c.title) title = [] { return std::string("Pick"); };
        MenuGenerator::OpenButtonList(title,
                                      {ButtonBuilder::Create(
                                           nullptr, [] { return "A"; }, nullptr, CloseMode::Current),
                                       ButtonBuilder::Create(
                                           nullptr, [] { return "Longer"; }, nullptr, CloseMode::Current)});
        ASSERT_TRUE(options->content);
        SceneObject* content = options->content->sceneObject();
        std::vector<std::string> names;
        for (size_t i = 0; i < content->childCount(); ++i) names.push_back(content->GetChild(i)->name());
        EXPECT_EQ(names, c.names) << "title " << c.title;

        auto* sync = content->GetComponent<SizeSyncElement>();
        ASSERT_TRUE(sync);
        EXPECT_EQ(sync->horizontalSync, SizeSyncMode::MaxChildSize);
        EXPECT_TRUE(sync->applySizeX);
        EXPECT_FALSE(sync->applySizeY);
        ASSERT_EQ(sync->children.size(), 2u);
        for (Button* button : Buttons()) {
            SceneObject* o = button->sceneObject();
            EXPECT_EQ(o->GetComponent<LayoutElement>()->parent.Get(), sync);
            EXPECT_FALSE(o->GetChild(1)->activeSelf()) << "icon child without icon";
            const SizeClamp* clamp = o->GetComponent<SizeClamp>();
            EXPECT_TRUE(clamp->minHeight.enabled);
            EXPECT_EQ(clamp->minHeight.value, 60);
            EXPECT_TRUE(clamp->maxWidth.enabled);
            EXPECT_EQ(clamp->maxWidth.value, 350);
            EXPECT_FALSE(clamp->minWidth.enabled);
            EXPECT_FALSE(clamp->maxHeight.enabled);
        }
        Buttons()[0]->onClick.Invoke(InputEndData{});
        EXPECT_EQ(screens->CurrentScreen(), base);
    }
}

TEST_F(MenuGeneratorTest, TwoOptionsCloseTheStackBeforeTheActionAndCancelClosesOnlyTheDialog) {
    struct Case {
        int button;
        int expectedStackAtAction;  // -1: no action runs
        int expectedStackAfter;
    };
    const Case cases[] = {{0, 1, 1}, {1, 1, 1}, {2, -1, 2}};
    for (const Case& c : cases) {
        options->Open();  // a screen under the dialog, so closing the stack differs from closing one
        int stackAtAction = -1;
        auto action = [&] { stackAtAction = screens->GetStackCount(); };
        MenuGenerator::OpenTwoOptions([] { return "Which?"; }, [] { return "One"; }, [] { return "Two"; },
                                      action, action);
        ASSERT_EQ(screens->GetStackCount(), 3);
        ASSERT_EQ(Buttons().size(), 3u);
        Buttons()[c.button]->onClick.Invoke(InputEndData{});
        EXPECT_EQ(stackAtAction, c.expectedStackAtAction) << "button " << c.button;
        EXPECT_EQ(screens->GetStackCount(), c.expectedStackAfter) << "button " << c.button;
        screens->CloseStack();
    }
}

}  // namespace
}  // namespace Tavo
