// Menus of the flight scene as a player opens them, on a phone held upright, a narrow window, a wide one
// and a tall phone, headless: every button and text lies inside its panel.
#include "tests/game/FlightManagerScene.h"
#include "tests/game/MenuScreens.h"

#include "src/ui/menus/TextInputElement.h"
#include "src/world/scene/TeleportMenu.h"
#include "src/ui/menus/TextInputMenu.h"
#include "src/ui/widgets/TextBox.h"

#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"

#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Tavo {
namespace {

using testing::MenuScreen;

class FlightMenuFitSceneTest : public testing::FlightManagerScene,
                               public ::testing::WithParamInterface<MenuScreen> {
protected:
    // A probe on a tank on the pad, launched, at the screen's size.
    void LaunchAtSize() {
        const MenuScreen& screen = GetParam();
        engine::Display::SetSize(screen.width, screen.height);
        ASSERT_NO_FATAL_FAILURE(EnterWorld());
        cache->SaveBuildPersistent(Blueprint(Parts({"Fuel Tank_0_0", "Probe_0_0"}), {}, 0, 0, true), true);
        ASSERT_NO_FATAL_FAILURE(LoadFlightScene(true));
        manager = World::FlightGameManager::main.Get();
        ASSERT_NE(manager, nullptr);
        engine::Display::SetSize(screen.width, screen.height);
        driver.StepFrames(2);
    }
    void Press(engine::KeyCode key) {
        engine::Input::QueueKey(key, true);
        driver.Step();
        engine::Input::QueueKey(key, false);
        driver.Step();
    }
};

// The pause menu opens from the menu key inside a frame, the first time and again after closing, as in a
// session: its two-button rows (quicksaves, reverts) stay inside the frame.
TEST_P(FlightMenuFitSceneTest, ThePauseMenusPairedRowsLieInsideItsFrame) {
    ASSERT_NO_FATAL_FAILURE(LaunchAtSize());
    for (const char* time : {"first", "again"}) {
        SCOPED_TRACE(time);
        Press(engine::KeyCode::Escape);
        {
            SCOPED_TRACE("in the frame the menu first draws");
            testing::ExpectOptionsButtonsAcrossTheFrame();
        }
        driver.StepFrames(3);
        bool quicksaves = false;
        for (const Button* button : OptionButtons())
            quicksaves =
                quicksaves || LabelOf(button) == TranslationState::current().Create_Quicksave().ToText();
        ASSERT_TRUE(quicksaves) << "the pause menu with its quicksave rows is open";
        testing::ExpectOptionsButtonsAcrossTheFrame();
        ScreenManager::main->CloseStack();
        driver.StepFrames(2);
    }
}

// Where the panel has room, the pause menu's labels stand on one line inside their buttons.
class FlightMenuLabelSceneTest : public FlightMenuFitSceneTest {};

TEST_P(FlightMenuLabelSceneTest, ThePauseMenusLabelsStandOnOneLine) {
    ASSERT_NO_FATAL_FAILURE(LaunchAtSize());
    Press(engine::KeyCode::Escape);
    driver.StepFrames(3);
    testing::ExpectOptionsLabelsOnOneLine();
    testing::ExpectOptionsButtonsAcrossTheFrame();
    // The paired rows' buttons share one width, and one size of text.
    std::vector<float> sizes, widths;
    for (const Button* button : OptionButtons())
        if (button->transform()->parent()->sceneObject()->name() == "Horizontal Group") {
            sizes.push_back(button->sceneObject()->GetComponentInChildren<engine::TextLabel>(true)->fontSize());
            widths.push_back(testing::ScreenBox(button->sceneObject()).width());
        }
    ASSERT_FALSE(sizes.empty()) << "the pause menu has its paired rows";
    EXPECT_EQ(*std::min_element(sizes.begin(), sizes.end()), *std::max_element(sizes.begin(), sizes.end()));
    EXPECT_NEAR(*std::min_element(widths.begin(), widths.end()), *std::max_element(widths.begin(), widths.end()),
                0.5f);
}

// A window resized or a phone turned while the pause menu is open; launched on the wide window.
class FlightMenuResizeSceneTest : public FlightMenuFitSceneTest {};

TEST_P(FlightMenuResizeSceneTest, TheOpenPauseMenuRefitsWhenTheScreenChangesSize) {
    ASSERT_NO_FATAL_FAILURE(LaunchAtSize());
    testing::ExpectOpenOptionsMenuRefitsOnResize([this] { Press(engine::KeyCode::Escape); },
                                                 [this](int frames) { driver.StepFrames(frames); });
}

INSTANTIATE_TEST_SUITE_P(Screens, FlightMenuResizeSceneTest, ::testing::Values(testing::kMenuScreens[2]),
                         testing::MenuScreenName);
INSTANTIATE_TEST_SUITE_P(Screens, FlightMenuLabelSceneTest, ::testing::ValuesIn(testing::kLabelScreens),
                         testing::MenuScreenName);

// "Create Quicksave" asks for a name in one untitled field: the field stands at the top of the prompt, as
// far from its top edge as the buttons are from its bottom edge, with no band for a title over it.
TEST_P(FlightMenuFitSceneTest, TheCreateQuicksavePromptOpensWithItsFieldAtTheTop) {
    ASSERT_NO_FATAL_FAILURE(LaunchAtSize());
    Press(engine::KeyCode::Escape);
    driver.StepFrames(3);
    Button* create = nullptr;
    for (Button* button : OptionButtons())
        if (LabelOf(button) == TranslationState::current().Create_Quicksave().ToText()) create = button;
    ASSERT_NE(create, nullptr);
    ClickOn(create->sceneObject());
    driver.StepFrames(3);
    TextInputMenu* prompt = Menu::textInput.Get();
    ASSERT_TRUE(prompt && prompt->elementsParent);
    ASSERT_EQ(ScreenManager::main->CurrentScreen(), prompt);
    ASSERT_EQ(prompt->elements.size(), 1u);
    const engine::SceneObject* panel = prompt->elementsParent->transform()->parent()->sceneObject();
    const testing::Box outline = testing::ScreenBox(panel);
    const testing::Box field = testing::ScreenBox(prompt->elements[0]->textBox->sceneObject());
    const testing::Box buttons = testing::ScreenBox(panel->Find("Buttons"));
    EXPECT_TRUE(outline.Contains(field));
    EXPECT_NEAR(outline.max.y - field.max.y, buttons.min.y - outline.min.y, 1.0f);
}

// Teleport on the surface hides the orbit direction; the rows below close up, so no band as tall as a row
// is left between two shown rows, in either mode, and every row stays inside the panel.
TEST_P(FlightMenuFitSceneTest, TheTeleportRowsCloseUpOverTheHiddenOrbitDirection) {
    ASSERT_NO_FATAL_FAILURE(LaunchAtSize());
    World::TeleportMenu* teleport = World::TeleportMenu::main.Get();
    ASSERT_TRUE(teleport && teleport->orbitTypeSelector);
    teleport->OpenFromCheats();
    driver.StepFrames(2);
    const engine::SceneObject* panel = teleport->orbitTypeSelector->parent();
    for (const bool orbit : {false, true, false}) {
        SCOPED_TRACE(orbit ? "orbit" : "surface");
        if (orbit)
            teleport->SetOrbitMode();
        else
            teleport->SetSurfaceMode();
        driver.StepFrames(2);
        EXPECT_EQ(teleport->orbitTypeSelector->activeSelf(), orbit);
        const testing::Box outline = testing::ScreenBox(panel);
        std::vector<testing::Box> rows;
        for (size_t i = 0; i < panel->childCount(); ++i) {
            const engine::SceneObject* row = panel->GetChild(i);
            if (!row->activeSelf() || row == teleport->planetSelector.Get()) continue;
            rows.push_back(testing::ScreenBox(row));
            EXPECT_TRUE(outline.Contains(rows.back())) << row->name();
        }
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.max.y > b.max.y; });
        for (size_t i = 0; i + 1 < rows.size(); ++i) {
            EXPECT_GE(rows[i].min.y, rows[i + 1].max.y - 0.5f) << "row " << i << " over the next";
            EXPECT_LT(rows[i].min.y - rows[i + 1].max.y, std::min(rows[i].height(), rows[i + 1].height()))
                << "a band between row " << i << " and the next";
        }
    }
    teleport->CloseMenu();
}

INSTANTIATE_TEST_SUITE_P(Screens, FlightMenuFitSceneTest, ::testing::ValuesIn(testing::kMenuScreens),
                         testing::MenuScreenName);

}  // namespace
}  // namespace Tavo
