/*
 * Opens the dialogs made by MenuGenerator over a root screen, answers them by invoking a button's
 * click handler directly or by pressing Escape, then reads the result and the screen stack. The
 * dialogs appear as content of the shared options menu, which is where Buttons() looks. Those
 * buttons belong to the content of one open, so they are fetched again for each case.
 */
#include "src/input/InputEndData.h"
#include "src/input/ScreenManager.h"
#include "src/ui/layout/SizeSyncElement.h"
#include "src/ui/menus/ButtonBuilder.h"
#include "src/ui/menus/MenuGenerator.h"
#include "src/ui/menus/OptionsMenu.h"
#include "src/ui/menus/TextBuilder.h"
#include "src/ui/widgets/Button.h"
#include "src/ui/widgets/SizeClamp.h"
#include "tests/ui/menus/MenuTestScene.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::SceneObject;

// The shared menus and the element templates over a root screen.
class MenuGeneratorTest : public testing::MenuTestScene {
protected:
    void SetUp() override {
        engine::UIFields::Register();
        BuildScreens(driver);
        BuildMenus();
        driver.Step();
    }

    engine::HeadlessDriver driver{0.01f};
};

using testing::LabelOf;

TEST_F(MenuGeneratorTest, AskAsyncAnswersConfirmCancelAndEscape) {
    enum class Answer { Confirm, Cancel, Escape };
    struct Case {
        Answer answer;
        bool expected;
    };
    const Case cases[] = {{Answer::Confirm, true}, {Answer::Cancel, false}, {Answer::Escape, false}};
    for (const Case& c : cases) {
        // The arguments run question, yes, no, but the buttons come out with No first, so index 1
        // confirms. The awaitable stays incomplete while the dialog is open, and Escape completes
        // it with false just as No does, so a waiting caller is not left hanging.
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
        // Left empty, the function makes the menu skip both the text and the spacer after it: four
        // children with a title, two without.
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
        // Only the two buttons join the sync group, even when the title and spacer bring the
        // content to four children. The group matches widths and leaves heights alone.
        ASSERT_EQ(sync->children.size(), 2u);
        for (Button* button : Buttons()) {
            SceneObject* o = button->sceneObject();
            EXPECT_EQ(o->GetComponent<LayoutElement>()->parent.Get(), sync);
            // The template adds its text first and its icon second, so child 1 is the icon.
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
        // The dialog is the same options menu opened again above its plain screen: root, options,
        // dialog make 3. Cancel takes one away and leaves 2; either option unwinds to the root and
        // leaves 1.
        options->Open();  // a screen under the dialog, so closing the stack differs from closing one
        int stackAtAction = -1;
        // Records the stack depth at the moment the action runs. A 1 means the screens had already
        // closed, so a screen opened by an action is not closed along with them. It stays -1 when
        // Cancel runs no action.
        auto action = [&] { stackAtAction = screens->GetStackCount(); };
        MenuGenerator::OpenTwoOptions([] { return "Which?"; }, [] { return "One"; }, [] { return "Two"; },
                                      action, action);
        ASSERT_EQ(screens->GetStackCount(), 3);
        ASSERT_EQ(Buttons().size(), 3u);
        Buttons()[c.button]->onClick.Invoke(InputEndData{});
        EXPECT_EQ(stackAtAction, c.expectedStackAtAction) << "button " << c.button;
        EXPECT_EQ(screens->GetStackCount(), c.expectedStackAfter) << "button " << c.button;
        // Cancel leaves the options screen open, so the stack is cleared for the next case to
        // start from the root alone.
        screens->CloseStack();
    }
}

}  // namespace
}  // namespace Tavo
