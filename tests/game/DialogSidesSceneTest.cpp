// Dialogs with a panel of their own keep a gap at both window sides on narrow screens, headless: on a
// narrow window the panels once ran from edge to edge.
#include "src/menus/CreateWorldMenu.h"
#include "src/world/scene/CheatsMenu.h"
#include "tests/game/GameTestScene.h"
#include "tests/game/MenuScreens.h"
#include "tests/game/ScreenBox.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Display.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace Tavo {
namespace {

using testing::MenuScreen;

class DialogSidesSceneTest : public testing::GameTestScene, public ::testing::WithParamInterface<MenuScreen> {
protected:
    // Takes the first match in root order and gives null when no root holds the component. The
    // open function below turns that null into a failed assertion instead of a crash.
    template <class T>
    T* InHome() {
        for (engine::SceneObject* root : driver.engine().scenes().activeScene()->GetRootObjects())
            if (T* found = root->GetComponentInChildren<T>(true)) return found;
        return nullptr;
    }
};

TEST_P(DialogSidesSceneTest, APanelKeepsAGapAtBothWindowSides) {
    ASSERT_NO_FATAL_FAILURE(StartIntoHome());
    engine::Display::SetSize(GetParam().width, GetParam().height);
    driver.StepFrames(2);
    // The close function looks its menu up again and uses it unchecked. That holds because it runs
    // only after open has returned a holder, which means the menu was found.
    struct Dialog {
        const char* name;
        std::function<engine::SceneObject*()> open;
        std::function<void()> close;
    };
    const std::vector<Dialog> dialogs{
        {"create world",
         [this]() -> engine::SceneObject* {
             CreateWorldMenu* menu = InHome<CreateWorldMenu>();
             if (!menu) return nullptr;
             menu->Open();
             return menu->menuHolder.Get();
         },
         [this] { InHome<CreateWorldMenu>()->Close(); }},
        {"cheats",
         []() -> engine::SceneObject* {
             World::CheatsMenu* menu = World::CheatsMenu::main.Get();
             if (!menu) return nullptr;
             menu->Open();
             return menu->menuHolder.Get();
         },
         [] { World::CheatsMenu::main->Close(); }},
    };
    // The gap asked for is 1.5% of the window's width at each side: on a window 400 pixels wide,
    // the panel must lie between 6 and 394 and be wider than 200.
    const float margin = 0.015f * GetParam().width;
    for (const Dialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        engine::SceneObject* holder = dialog.open();
        // A missing menu ends the whole test here, so the dialogs after it go unmeasured; a failed
        // gap below lets the loop go on.
        ASSERT_NE(holder, nullptr);
        driver.StepFrames(3);
        const engine::SceneObject* panel = holder->Find("Panel");
        ASSERT_TRUE(panel && panel->activeInHierarchy());
        const testing::Box box = testing::ScreenBox(panel);
        EXPECT_GE(box.min.x, margin);
        EXPECT_LE(box.max.x, GetParam().width - margin);
        EXPECT_GT(box.width(), GetParam().width * 0.5f) << "still a dialog, not shrunk away";
        // Closed and stepped before the next one opens, so that each panel is measured without the
        // previous dialog on screen.
        dialog.close();
        driver.StepFrames(3);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, DialogSidesSceneTest, ::testing::ValuesIn(testing::kMenuScreens),
                         testing::MenuScreenName);

}  // namespace
}  // namespace Tavo
