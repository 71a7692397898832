// Build-scene controls a player reaches, laid out on a phone held upright, a narrow window and a wide one,
// headless: nothing of them is hidden under another control or runs out of its box.
#include "src/builds/BuildMenus.h"
#include "src/builds/BuildSelector.h"
#include "src/builds/BuildState.h"
#include "src/builds/CategoryButton.h"
#include "src/builds/ExpandMenu.h"
#include "src/builds/PickCategoryMenu.h"
#include "src/parts/stats/StatsMenu.h"
#include "src/world/scene/PartDrawPopup.h"
#include "src/builds/PickGrid.h"
#include "src/tutorials/BuildTutorial.h"
#include "tests/game/ScreenBox.h"
#include "tests/game/TutorialGame.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Display.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <string>

namespace Tavo {
namespace {

using testing::Box;
using testing::ScreenBox;

struct ScreenSize {
    const char* name;
    int width, height;
};

const ScreenSize kScreens[] = {
    {"PhoneUpright", 540, 960}, {"NarrowWindow", 405, 720},  {"Wide", 1280, 720},
    {"TallPhone", 1080, 2340},  {"LongPhone", 1080, 2160},
};

class ScreenFitSceneTest : public testing::TutorialGame, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void Open(bool firstTime = false) {
        const ScreenSize& screen = GetParam();
        engine::Display::SetSize(screen.width, screen.height);
        StartSession(firstTime, 0);
        ASSERT_NO_FATAL_FAILURE(OpenBuild(true));
        engine::Display::SetSize(screen.width, screen.height);
        driver.Step();
        driver.Step();
    }
};

TEST_P(ScreenFitSceneTest, TheLaunchButtonLeavesThePickersCategoryButtonFree) {
    ASSERT_NO_FATAL_FAILURE(Open());
    PickCategoryMenu* categories = manager->pickGrid->categoriesMenu.Get();
    ASSERT_NE(categories, nullptr);
    const Box categoryButton = ScreenBox(categories->transform()->parent()->sceneObject());
    const Box launch = ScreenBox(manager->launchButton->sceneObject());
    EXPECT_FALSE(launch.Overlaps(categoryButton));
    EXPECT_GT(launch.width(), 0.0f);
}

// The category list opens left of the picker, beside the Launch button: every one of its buttons stays
// clear of it, or a tap on the first category would launch.
TEST_P(ScreenFitSceneTest, TheLaunchButtonLeavesTheOpenCategoryListFree) {
    ASSERT_NO_FATAL_FAILURE(Open());
    PickCategoryMenu* categories = manager->pickGrid->categoriesMenu.Get();
    ASSERT_NE(categories, nullptr);
    ASSERT_TRUE(categories->expandMenu);
    categories->expandMenu->Open();
    driver.Step();
    driver.Step();
    ASSERT_FALSE(categories->buttons.empty());
    const Box launch = ScreenBox(manager->launchButton->sceneObject());
    for (const auto& [list, button] : categories->buttons) {
        ASSERT_TRUE(button && button->sceneObject()->activeInHierarchy());
        EXPECT_FALSE(launch.Overlaps(ScreenBox(button->sceneObject()))) << button->sceneObject()->name();
    }
}

// Fitted again whenever the window changes: after every other size, and back at this one.
TEST_P(ScreenFitSceneTest, TheLaunchButtonLeavesTheMenuButtonFreeAtEverySize) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(manager->launchButton && manager->menuButton);
    const auto expectClear = [&](const char* where) {
        SCOPED_TRACE(where);
        const Box launch = ScreenBox(manager->launchButton->sceneObject());
        const Box menu = ScreenBox(manager->menuButton->sceneObject());
        EXPECT_FALSE(launch.Overlaps(menu));
        // Narrowed at most to half the menu button, so "Launch" still reads.
        EXPECT_GE(launch.width(), menu.width() / 2);
    };
    expectClear(GetParam().name);
    for (const ScreenSize& other : kScreens) {
        engine::Display::SetSize(other.width, other.height);
        driver.Step();
        driver.Step();
        expectClear(other.name);
    }
    engine::Display::SetSize(GetParam().width, GetParam().height);
    driver.Step();
    driver.Step();
    expectClear(GetParam().name);
}

TEST_P(ScreenFitSceneTest, TheEndlessAreaHintKeepsItsTextInsideItsBox) {
    ASSERT_NO_FATAL_FAILURE(Open(true));
    const BuildTutorial* tutorial = FindBuildTutorial();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(Shown(tutorial->infiniteArea));
    const engine::SceneObject* box = tutorial->infiniteArea->Find("Menu");
    const engine::SceneObject* text = box ? box->Find("Title")->Find("Text") : nullptr;
    ASSERT_NE(text, nullptr);
    const auto* label = text->GetComponent<engine::TextLabel>();
    const engine::RectTransform* rect = engine::RectTransform::Of(text->transform());
    EXPECT_LE(label->preferredHeight(), rect->rect().height);
    // Wrapped at the box, every line is as wide as the box at most.
    EXPECT_TRUE(label->wrap());
    EXPECT_TRUE(ScreenBox(box).Contains(ScreenBox(text)));
}

// The selection's info button, pressed as a player presses it, opens the statistics beside it, on the
// screen.
TEST_P(ScreenFitSceneTest, TheSelectionsInfoButtonOpensItsStatistics) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Design({"Engine Hawk_0_0", "Fuel Tank_0_1", "Capsule_0_0"});
    BuildMenus* menus = BuildState::main ? BuildState::main->buildMenus.Get() : nullptr;
    ASSERT_NE(menus, nullptr);
    menus->selector->Select({ActiveParts().back()});
    driver.Step();
    ASSERT_TRUE(menus->selectMenu->activeInHierarchy());
    engine::SceneObject* info = menus->selectMenu->Find("Part Info");
    ASSERT_NE(info, nullptr);
    ClickOn(info);
    driver.Step();
    EXPECT_TRUE(menus->attachedPartMenuState.isOpen());
    ASSERT_NE(menus->partMenu.Get(), nullptr);
    EXPECT_TRUE(menus->partMenu->sceneObject()->activeInHierarchy());
    // On the screen, with room for its rows.
    StatsMenu* stats = menus->partMenu->drawer.Get();
    ASSERT_TRUE(stats && stats->menuHolder);
    EXPECT_TRUE(stats->menuHolder->activeInHierarchy());
    const Box box = ScreenBox(stats->menuHolder.Get());
    const Box screen{{0, 0}, {float(GetParam().width), float(GetParam().height)}};
    EXPECT_TRUE(screen.Contains(box));
    EXPECT_GT(box.width(), 0.0f);
    EXPECT_GT(box.height(), 0.0f);
}

// A part's statistics from the picker, its description under them: every text stays in its row, none
// runs out under the next one or past the box.
TEST_P(ScreenFitSceneTest, ThePickersPartStatisticsKeepEveryTextInItsRow) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const PickGrid& picker = *manager->pickGrid;
    const engine::RawImage* tankIcon = nullptr;
    for (const auto& [part, image] : picker.icons)
        if (part && part->sceneObject()->name() == "Fuel Tank") tankIcon = image.Get();
    ASSERT_NE(tankIcon, nullptr);
    ClickOn(tankIcon->sceneObject());
    driver.Step();
    World::PartDrawPopup* popup = World::PartDrawPopup::main.Get();
    ASSERT_TRUE(popup && popup->drawer && popup->drawer->menuHolder);
    engine::SceneObject* holder = popup->drawer->menuHolder.Get();
    ASSERT_TRUE(holder->activeInHierarchy()) << "the statistics opened";
    const Box box = ScreenBox(holder);
    bool description = false;
    for (const engine::TextLabel* label : holder->GetComponentsInChildren<engine::TextLabel>()) {
        SCOPED_TRACE(label->text());
        const engine::RectTransform* rect = label->rectTransform();
        EXPECT_LE(label->preferredHeight(), rect->rect().height + 0.5f);
        EXPECT_GE(ScreenBox(*rect).min.x, box.min.x - 0.5f);
        EXPECT_LE(ScreenBox(*rect).max.x, box.max.x + 0.5f);
        if (label->text().find('\n') != std::string::npos) description = true;
    }
    EXPECT_TRUE(description) << "the tank's description has two lines";
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenFitSceneTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tavo
