// The cheats screen of the base scene, from its template, over worlds of each mode.
#include "tests/game/GameTestScene.h"
#include "tests/game/ScreenBox.h"
#include "tests/parts/StandInRockets.h"

#include "src/world/scene/CheatsIndicator.h"
#include "src/world/scene/CheatsMenu.h"
#include "src/world/scene/PlayerController.h"
#include "src/world_base/WorldEntryManager.h"
#include "src/world_base/WorldReference.h"
#include "src/world_base/WorldSettings.h"

#include "src/app/services/BuildManager.h"
#include "src/input/ScreenManager.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/modules/ResourceModule.h"
#include "src/ui/menus/MessageMenu.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/ui/widgets/TextAdapter.h"
#include "src/ui/widgets/ToggleButton.h"

#include "engine/core/Destroy.h"
#include "engine/core/Handler.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/SceneObject.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/TextLabel.h"

#include <memory>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using World::CheatSettings;
using World::CheatsMenu;

// Records when the build area is refitted.
class RecordingBuild : public BuildManager {
public:
    // Must be set before the build area is refitted, since the override writes through it. The
    // test's toggle listener adds to the same vector, which puts both kinds of event into one
    // order.
    std::vector<std::string>* events = nullptr;
    void ExitToHome() override {}
    void UpdateBuildSpaceSize() override { events->push_back("build"); }
};

// Start comes first in each test: it brings the game to the home scene and fills menu and manager.
// OpenWorld then puts the world manager into a world by setting its fields, and the tests work the
// menu through queued mouse input or by calling it directly.
class CheatsMenuSceneTest : public testing::GameTestScene {
protected:
    void Start() {
        ASSERT_NO_FATAL_FAILURE(StartIntoHome());
        menu = CheatsMenu::main.Get();
        ASSERT_NE(menu, nullptr) << "the base scene holds the cheats menu";
        ASSERT_TRUE(menu->initialized);
        manager = dynamic_cast<WorldEntryManager*>(Base::worldBase.Get());
        ASSERT_NE(manager, nullptr);
    }
    // Opens a world of that mode as the world manager holds it, its settings on disk.
    void OpenWorld(WorldMode::Mode mode) {
        auto settings = std::make_shared<WorldSettings>();
        settings->mode.mode = mode;
        manager->paths = std::make_shared<WorldReference>("Fixture");
        manager->paths->SaveSettings(*settings);
        manager->settings = settings;
        // Set last, so that anything reacting to the change finds paths and settings already in
        // place.
        manager->insideWorld.SetValue(true);
    }
    // A missing component counts as not shown, and an inactive parent hides its children here as
    // well.
    bool Shown(const engine::Component* component) const {
        return component && component->sceneObject()->activeInHierarchy();
    }
    void OpenMenu() {
        menu->Open();
        driver.StepFrames(2);
    }
    void Mouse(engine::Vector2 at, bool down) {
        engine::Input::QueueMousePosition(at);
        engine::Input::QueueKey(engine::KeyCode::MouseLeft, down);
    }
    void Click(const engine::SceneObject* object) {
        // Press and release go into separate steps, so the UI sees the button down in one and up
        // in the next. The click goes to a screen position, not to the object: whatever lies on
        // top there receives it, which the test of the overlays relies on.
        const engine::Vector2 at = testing::ScreenBox(object).centre();
        Mouse(at, true);
        driver.Step();
        Mouse(at, false);
        driver.Step();
    }

    static Part* MakePart(const std::string& variant) {
        const auto found = Base::partsLoader->partVariants.find(variant);
        EXPECT_NE(found, Base::partsLoader->partVariants.end()) << variant;
        // An unknown variant is reported without ending the test, so null comes back and callers
        // assert on the result before using it.
        return found == Base::partsLoader->partVariants.end()
                   ? nullptr
                   : Base::partsLoader->CreatePart(found->second, false);
    }

    // Both point at objects of the running game and are null until Start has found them; the
    // fixture does not delete them.
    CheatsMenu* menu = nullptr;
    WorldEntryManager* manager = nullptr;
};

TEST_F(CheatsMenuSceneTest, AToggleIsSavedWithTheWorldThenTheBuildAreaAndTheListenersHear) {
    ASSERT_NO_FATAL_FAILURE(Start());
    OpenWorld(WorldMode::Mode::Sandbox);
    std::vector<std::string> events;
    auto* build = engine::SceneObject::Create("Build")->AddComponent<RecordingBuild>();
    build->events = &events;
    // The vector's address serves as the key, and the same key takes the handler off again below.
    // That has to happen before the test returns, as the menu belongs to the base scene while the
    // handler refers to a local.
    menu->onToggleCheat +=
        engine::Handler<>::Keyed(engine::HandlerKey(&events), [&events] { events.push_back("toggle"); });

    OpenMenu();
    EXPECT_FALSE(Shown(menu->cheatsOverlay.Get())) << "a sandbox world allows cheats";
    EXPECT_FALSE(Shown(menu->buildAreaOverlay.Get()));
    EXPECT_FALSE(Shown(menu->unlockCheatsButton.Get()));
    EXPECT_FALSE(Shown(menu->infiniteOxygenToggle.Get()));
    Click(menu->noGravityToggle->sceneObject());

    EXPECT_TRUE(menu->settings.noGravity);
    EXPECT_TRUE(CheatsMenu::Current().noGravity);
    // Loaded through a fresh WorldReference, so this looks at what was saved and not at the
    // settings the manager holds, which the next line checks.
    EXPECT_TRUE(WorldReference("Fixture").LoadSettings().cheats.noGravity) << "written to the world's file";
    EXPECT_TRUE(manager->settings->cheats.noGravity);
    // The match is exact: one click refits the build area once and then tells the listeners once,
    // so a listener hears of the change after the refit.
    EXPECT_EQ(events, (std::vector<std::string>{"build", "toggle"}));
    menu->onToggleCheat -= engine::HandlerKey(&events);
    engine::DestroyImmediate(build->sceneObject());
    menu->Close();
}

TEST_F(CheatsMenuSceneTest, OutsideAWorldBothOverlaysBlock) {
    ASSERT_NO_FATAL_FAILURE(Start());
    OpenMenu();
    EXPECT_TRUE(Shown(menu->cheatsOverlay.Get()));
    EXPECT_TRUE(Shown(menu->buildAreaOverlay.Get()));
    EXPECT_FALSE(Shown(menu->unlockCheatsButton.Get())) << "there is no world to unlock";
    EXPECT_FALSE(menu->teleportButton->isEnabled) << "no rocket";
    EXPECT_FALSE(menu->refillButton->isEnabled);

    // Pressing a switch under the overlay tells why instead.
    Click(menu->noGravityToggle->sceneObject());
    EXPECT_FALSE(menu->settings.noGravity);
    EXPECT_EQ(ScreenManager::main->CurrentScreen(), Menu::read.Get());
    ASSERT_TRUE(Menu::read->text);
    EXPECT_EQ(Menu::read->text->text(), "Cheats can only be used in a sandbox mode world");
}

TEST_F(CheatsMenuSceneTest, UnlockingTurnsAChallengeWorldIntoASandboxForGood) {
    ASSERT_NO_FATAL_FAILURE(Start());
    OpenWorld(WorldMode::Mode::Challenge);
    // Changed in memory only, after OpenWorld has saved the settings. The unlock has to turn it on
    // along with switching the mode, and the checks below load the stored settings again.
    manager->settings->mode.allowQuicksaves = false;
    OpenMenu();
    EXPECT_TRUE(Shown(menu->cheatsOverlay.Get()));
    ASSERT_TRUE(Shown(menu->unlockCheatsButton.Get()));

    Click(menu->unlockCheatsButton->sceneObject());
    driver.StepFrames(2);
    // The dialog's button is found by its label, so the order of the buttons does not matter. No
    // match leaves null, which the assertion catches before the click.
    Button* confirm = nullptr;
    for (Button* button : OptionButtons())
        if (LabelOf(button) == "Unlock Cheats") confirm = button;
    ASSERT_NE(confirm, nullptr) << "a confirmation with the unlock button";
    Click(confirm->sceneObject());
    driver.StepFrames(2);

    const WorldSettings stored = WorldReference("Fixture").LoadSettings();
    EXPECT_EQ(stored.mode.mode, WorldMode::Mode::Sandbox);
    EXPECT_TRUE(stored.mode.allowQuicksaves);
    EXPECT_TRUE(manager->AllowsCheats());
    EXPECT_EQ(ScreenManager::main->CurrentScreen(), menu) << "the cheats menu again";
    EXPECT_FALSE(Shown(menu->cheatsOverlay.Get()));
    EXPECT_FALSE(Shown(menu->buildAreaOverlay.Get()));
    EXPECT_FALSE(Shown(menu->unlockCheatsButton.Get()));
}

TEST_F(CheatsMenuSceneTest, TheIndicatorListsTheFlightCheatsInOrder) {
    ASSERT_NO_FATAL_FAILURE(Start());
    auto* label = engine::SceneObject::Create("Cheats Text")->AddComponent<engine::TextLabel>();
    label->sceneObject()->AddComponent<World::CheatsIndicator>();
    driver.Step();
    EXPECT_EQ(label->text(), "");

    OpenWorld(WorldMode::Mode::Sandbox);
    // No gravity is switched on first and infinite fuel second, yet fuel is listed first: the
    // order of the lines is fixed, not that of toggling. Each name ends in a newline, and the text
    // is expected at once, with no step in between.
    menu->Toggle(&CheatSettings::noGravity);
    menu->Toggle(&CheatSettings::infiniteFuel);
    EXPECT_EQ(label->text(), "Infinite Fuel\nNo Gravity\n");
    menu->Toggle(&CheatSettings::partClipping);
    menu->Toggle(&CheatSettings::infiniteBuildArea);
    EXPECT_EQ(label->text(), "Infinite Fuel\nNo Gravity\n") << "the build switches are not listed";
    menu->Toggle(&CheatSettings::unbreakableParts);
    EXPECT_EQ(label->text(), "Infinite Fuel\nNo Gravity\nNo Collision Damage\n");
    engine::DestroyImmediate(label->sceneObject());
}

TEST_F(CheatsMenuSceneTest, RefillFillsEveryTankOfThePlayersRocket) {
    ASSERT_NO_FATAL_FAILURE(Start());
    OpenWorld(WorldMode::Mode::Sandbox);
    auto* controller = engine::SceneObject::Create("Player")->AddComponent<World::PlayerController>();
    testing::StandInRockets rockets;

    // A rocket without tanks: nothing to refill.
    Part* probe = MakePart("Probe_0_0");
    ASSERT_NE(probe, nullptr);
    controller->player.SetValue(rockets.MakeRocket({probe}, {}));
    driver.Step();
    OpenMenu();
    EXPECT_TRUE(menu->teleportButton->isEnabled);
    EXPECT_FALSE(menu->refillButton->isEnabled);
    // Closed here so that the next OpenMenu opens it afresh for the new rocket: the refill button
    // was off for the probe and must then be on.
    menu->Close();

    Part* tank = MakePart("Fuel Tank_0_1");
    ASSERT_NE(tank, nullptr);
    controller->player.SetValue(rockets.MakeRocket({tank}, {}));
    driver.Step();
    ResourceModule* fuel = tank->GetModules<ResourceModule>().at(0);
    const double capacity = fuel->TotalResourceCapacity();
    ASSERT_GT(capacity, 0);
    // Half is taken out so that the refill has something to do: a tank holding 10 would drop to 5
    // and have to return to 10. The assertion that follows confirms the half-empty start.
    fuel->TakeResource(capacity / 2);
    ASSERT_NEAR(fuel->ResourceAmount(), capacity / 2, 1e-9);

    OpenMenu();
    ASSERT_TRUE(menu->refillButton->isEnabled);
    Click(menu->refillButton->sceneObject());
    EXPECT_DOUBLE_EQ(fuel->ResourceAmount(), capacity);
    EXPECT_NE(ScreenManager::main->CurrentScreen(), menu) << "the screens close";
    ASSERT_TRUE(MsgDrawer::main && MsgDrawer::main->text);
    EXPECT_EQ(MsgDrawer::main->text->Text(), "Refilled all tanks");
    engine::DestroyImmediate(controller->sceneObject());
}

}  // namespace
}  // namespace Tavo
