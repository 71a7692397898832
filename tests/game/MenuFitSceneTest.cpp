// Menus of the build scene as a player opens them, on a phone held upright, a narrow window, a wide one
// and a tall phone, headless: every button and text lies inside its panel, none under another.
#include "tests/game/MenuScreens.h"
#include "tests/game/TutorialGame.h"

#include "engine/render/Display.h"

#include <gtest/gtest.h>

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

INSTANTIATE_TEST_SUITE_P(Screens, MenuFitSceneTest, ::testing::ValuesIn(testing::kMenuScreens),
                         testing::MenuScreenName);

}  // namespace
}  // namespace Tavo
