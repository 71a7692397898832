// Menus of the build scene as a player opens them, on a phone held upright, a narrow window, a wide one
// and a tall phone, headless: every button and text lies inside its panel, none under another.
#include "src/builds/CategoryButton.h"
#include "src/builds/PickCategoryMenu.h"
#include "src/builds/PickGrid.h"
#include "tests/game/MenuScreens.h"
#include "tests/game/TutorialGame.h"

#include "engine/render/Display.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <string>

namespace Tavo {
namespace {

using testing::MenuScreen;

class MenuFitSceneTest : public testing::TutorialGame, public ::testing::WithParamInterface<MenuScreen> {
protected:
    void OpenBuildAtSize() {
        const MenuScreen& screen = GetParam();
        engine::Display::SetSize(screen.width, screen.height);
        StartSession(false, 3);
        ASSERT_NO_FATAL_FAILURE(OpenBuild(true));
        engine::Display::SetSize(screen.width, screen.height);
        driver.StepFrames(2);
    }
};

// As in a session, another dialog of the shared menu came first (here the same menu, closed again): its
// frame then measures the new buttons in the frame of the tap, before they take their synced width a frame
// later, and must widen with them.
TEST_P(MenuFitSceneTest, TheBuildMenusPairedRowsLieInsideItsFrame) {
    ASSERT_NO_FATAL_FAILURE(OpenBuildAtSize());
    ASSERT_TRUE(manager->menuButton);
    for (const char* time : {"first", "again"}) {
        SCOPED_TRACE(time);
        ClickOn(manager->menuButton->sceneObject());
        driver.StepFrames(3);
        testing::ExpectOptionsButtonsAcrossTheFrame();
        ScreenManager::main->CloseStack();
        driver.StepFrames(2);
    }
}

// The plate that opens the picker's category list names the open category, whichever it is, in one line
// inside the plate.
TEST_P(MenuFitSceneTest, ThePickersCategoryPlateNamesTheOpenCategory) {
    ASSERT_NO_FATAL_FAILURE(OpenBuildAtSize());
    PickCategoryMenu* categories = manager->pickGrid->categoriesMenu.Get();
    ASSERT_TRUE(categories && categories->plateText);
    ASSERT_FALSE(categories->buttons.empty());
    const engine::SceneObject* plate = categories->transform()->parent()->sceneObject();
    const engine::TextLabel* label = categories->plateText->GetComponent<engine::TextLabel>();
    ASSERT_NE(label, nullptr);
    for (const auto& [category, button] : categories->buttons) {
        const std::string title = button->text->Text();
        SCOPED_TRACE(title);
        categories->SelectCategory(category);
        driver.StepFrames(2);
        EXPECT_EQ(categories->plateText->Text(), title);
        EXPECT_FALSE(title.empty());
        EXPECT_TRUE(label->sceneObject()->activeInHierarchy());
        EXPECT_TRUE(testing::ScreenBox(plate).Contains(testing::ScreenBox(label->sceneObject())));
        EXPECT_LE(label->preferredWidth(), label->rectTransform()->rect().width + 0.5f) << "cut at the sides";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuFitSceneTest, ::testing::ValuesIn(testing::kMenuScreens),
                         testing::MenuScreenName);

}  // namespace
}  // namespace Tavo
