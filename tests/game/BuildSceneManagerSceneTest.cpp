// The build scene's manager in the scene loaded from its template: the start question, the main menu, the
// pointer events, the periodic save and the example rockets.
#include "src/app/Ticker.h"
#include "src/sharing/DeepLinkHandler.h"
#include "src/app/services/RemoteConfig.h"
#include "tests/app/services/RemoteValues.h"
#include "src/builds/AreaSelect.h"
#include "src/builds/BuildCamera.h"
#include "src/builds/BuildTutorialPopups.h"
#include "src/builds/HoldGrid.h"
#include "src/builds/UndoManager.h"
#include "src/input/InputStartData.h"
#include "src/input/LongClickData.h"
#include "src/input/ZoomData.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/ui/menus/MessageMenu.h"
#include "tests/game/BuildSceneGame.h"

#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavo {
namespace {

// Looked up on each call, so an expected label comes from the translation that is current when the
// check runs.
Tavo_Translation& Texts() {
    return TranslationState::current();
}

// The tests depend on the order and the count: index 2 is the capsule that the pointer test grabs,
// and the size, 4, is what the part counts are compared with.
const std::vector<std::string> kRocket{"Engine Hawk_0_0", "Fuel Tank_0_0", "Capsule_0_0", "Parachute_0_0"};

class BuildSceneManagerSceneTest : public testing::BuildSceneGame {
protected:
    // The links are static and would outlive the test, so both go back to kNone before the scene
    // is torn down; otherwise the next build scene could find a link still waiting. Two tests also
    // call this inside their loops, so it runs once more after their last case and has to bear a
    // repeated call.
    void TearDown() override {
        DeepLinkHandler::deeplinkUrl_Loaded = DeepLinkHandler::kNone;
        DeepLinkHandler::deeplinkUrl_Moved = DeepLinkHandler::kNone;
        BuildSceneGame::TearDown();
    }
    // The labels keep the buttons' order, so comparing whole vectors checks the order as well as
    // the wording. An empty result is how the tests recognise that no question is asked.
    std::vector<std::string> Buttons() {
        std::vector<std::string> labels;
        for (Button* button : OptionButtons()) labels.push_back(LabelOf(button));
        return labels;
    }
    // Projects a world point on the plane z = 0 through the active camera. The result is a fixed
    // pixel: after the camera moves or zooms, it no longer has to stand for the same world point.
    static TouchPosition At(engine::Vector2 world) {
        const Cameras::CameraManager* camera = Cameras::ActiveCameraManager::Camera();
        const engine::Vector3 screen = camera->camera->WorldToScreenPoint({world.x, world.y, 0});
        return TouchPosition{{screen.x, screen.y}};
    }
};

TEST_F(BuildSceneManagerSceneTest, TheStartQuestionIsAskedOnlyOverAKeptDesign) {
    struct Case {
        const char* name;
        bool design;
        bool asked;
    };
    // Both cases open the build the same way and differ only in the design, so the question can
    // depend on nothing else here.
    for (const Case c : {Case{"empty build", false, false}, Case{"kept design", true, true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenBuild(true, c.design ? kRocket : std::vector<std::string>{}));
        const std::vector<std::string> labels = Buttons();
        EXPECT_EQ(!labels.empty(), c.asked);
        EXPECT_EQ(BuildTutorialPopups::main->started, true);
        EXPECT_EQ(ActiveParts().size(), c.design ? kRocket.size() : 0u) << "the design stays";
        if (c.asked) {
            EXPECT_EQ(labels, (std::vector<std::string>{Texts().Build_New_Rocket().ToText(),
                                                        Texts().Expand_Last_Rocket().ToText()}));
        }
        // Closes this case's game so that the next one opens afresh.
        TearDown();
    }
}

TEST_F(BuildSceneManagerSceneTest, ALinkWaitingForTheBuildSceneAsksItsOwnQuestionInstead) {
    // The hook has to be set before OpenBuild, because the link must already be waiting when the
    // scene runs its first frame.
    beforeFirstFrame = [] { DeepLinkHandler::deeplinkUrl_Moved = "1"; };
    ASSERT_NO_FATAL_FAILURE(OpenBuild(true, kRocket));
    driver.Step();
    // Comparing the complete list also shows that the start question's two buttons are not there,
    // although a kept design would normally bring them up.
    EXPECT_EQ(Buttons(), (std::vector<std::string>{Texts().Confirm_Download_Button().ToText(),
                                                   Texts().Cancel().ToText()}));
    EXPECT_EQ(BuildTutorialPopups::main->started, true);
    EXPECT_EQ(ActiveParts().size(), kRocket.size()) << "the design stays";
}

TEST_F(BuildSceneManagerSceneTest, BuildingANewRocketClearsWithoutAnUndoStep) {
    ASSERT_NO_FATAL_FAILURE(OpenBuild(true, kRocket));
    ASSERT_NO_FATAL_FAILURE(Press(Texts().Build_New_Rocket().ToText()));
    EXPECT_TRUE(ActiveParts().empty());
    // An empty list of steps means that the player cannot undo back to the old rocket.
    EXPECT_TRUE(UndoManager::main->steps.empty());
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(BuildSceneManagerSceneTest, TheMenuRowsFollowTheRemoteSwitchesAndResumeNeedsAPlayer) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        ASSERT_NO_FATAL_FAILURE(OpenBuild(false));
        // The values are set after the scene has opened but before the menu does, so the menu has
        // to read them as it opens. They stay in force to the end of this pass of the loop.
        const testing::RemoteValues switches({{"Example_Rockets", testing::RemoteValues::Text(on)},
                                              {"Video_Tutorials", testing::RemoteValues::Text(on)}});
        manager->OpenMenu();
        driver.Step();
        // Built in the order the rows appear. With the switches on there are 4 + 2 + 5 = 11 rows,
        // with them off 4 + 5 = 9, and the two optional rows sit in the middle rather than at the
        // end.
        std::vector<std::string> expected{
            Texts().Save_Blueprint().ToText(), Texts().Load_Blueprint().ToText(),
            Texts().Move_Rocket_Button().ToText(), Texts().Clear_Confirm().ToText()};
        if (on) {
            expected.push_back(Texts().Example_Rockets_OpenMenu().ToText());
            expected.push_back(Texts().Video_Tutorials_OpenButton().ToText());
        }
        for (const auto& text :
             {Texts().Share_Button(), Texts().Open_Cheats_Button(), Texts().Open_Settings_Button(),
              Texts().Resume_Game(), Texts().Exit_To_Space_Center()})
            expected.push_back(text.ToText());
        std::vector<std::string> labels = Buttons();
        // The dialog's own close button comes first or last; the rows are what count.
        std::erase(labels, Texts().Close().ToText());
        EXPECT_EQ(labels, expected);
        // The row is still listed without a player; it is only disabled.
        Button* resume = MenuButton(Texts().Resume_Game().ToText());
        ASSERT_NE(resume, nullptr);
        EXPECT_FALSE(resume->isEnabled) << "the fixture world names no player";
        TearDown();
    }
}

TEST_F(BuildSceneManagerSceneTest, PointerEventsDropTheHoldCancelSelectionAndStartAreaSelection) {
    ASSERT_NO_FATAL_FAILURE(OpenBuild(false));
    Design(kRocket);
    HoldGrid& hold = *manager->holdGrid;
    AreaSelect& area = *manager->areaSelect;
    // Index 2 of kRocket is the capsule. The small offset moves the press from the part's position
    // onto its body.
    const engine::Vector2 capsule =
        ActiveParts()[2]->transform()->position().XY() + engine::Vector2{0.1f, 0.3f};

    // A second finger while parts are held lets them go.
    manager->OnInputStart({InputType::Touch, At(capsule)});
    // The press alone is not the whole gesture; the pointer also has to move before the parts
    // count as held. Without a hold here, the release below would prove nothing.
    manager->OnNotStationary({});
    ASSERT_TRUE(hold.HasParts(false));
    // Replaces the manager's count of fingers. The replacement stays until the next assignment, so
    // each step below sets the number it needs.
    manager->TouchesOnInput = [] { return 2; };
    manager->OnInputStart({InputType::Touch, At(capsule)});
    EXPECT_FALSE(hold.HasParts(false));
    // All four parts are still in the build, so letting go puts the held ones back instead of
    // losing them.
    EXPECT_EQ(ActiveParts().size(), kRocket.size());

    // A long press on empty space starts an area selection; a second finger cancels it.
    manager->TouchesOnInput = [] { return 1; };
    manager->OnLongClick({At({2, 90})});
    EXPECT_TRUE(area.Selecting());
    manager->TouchesOnInput = [] { return 2; };
    manager->OnInputStart({InputType::Touch, At({2, 90})});
    EXPECT_FALSE(area.Selecting());

    // A right click on empty space opens nothing.
    manager->TouchesOnInput = [] { return 1; };
    manager->OnInputEnd({InputType::MouseRight, At({2, 90}), true});
    EXPECT_FALSE(area.Selecting());
    EXPECT_FALSE(manager->partInfoMenu.isOpen());
}

TEST_F(BuildSceneManagerSceneTest, ZoomingKeepsThePointUnderTheFingers) {
    ASSERT_NO_FATAL_FAILURE(OpenBuild(false));
    BuildCamera& camera = *manager->buildCamera;
    const engine::Vector2 point{14, 70};
    // Taken before the zoom, so it remains the same pixel while the camera changes.
    const TouchPosition centre = At(point);
    const float before = camera.CameraDistance();
    manager->OnZoom({2.0f, centre});
    driver.Step();
    EXPECT_FLOAT_EQ(camera.CameraDistance(), before * 2);
    // Converts that pixel back to the plane at depth 0 with the zoomed camera. A zoom about the
    // screen's centre would double the distance too, but this point would drift away from (14,
    // 70).
    const engine::Vector2 now = centre.World(0);
    EXPECT_NEAR(now.x, point.x, 1e-3f);
    EXPECT_NEAR(now.y, point.y, 1e-3f);
}

TEST_F(BuildSceneManagerSceneTest, TheDesignIsWrittenEveryTenSecondsUntilTheSceneGoes) {
    ASSERT_NO_FATAL_FAILURE(OpenBuild(false));
    Design(kRocket);
    const FilePath file = Base::worldBase->paths->buildPersistentPath.GetFile(Blueprint::kBlueprintFile);
    int writes = 0;
    // For example, with 3 handlers including the manager's, this is 2. Adding the test's handler
    // makes 4, leaving the scene 3, and removing the key 2 again.
    const std::size_t countBefore = Ticker::main->on_10000Ms.Count() - 1;  // less the manager's save
    // The key lets the test take its own handler off again. It must do so, because the handler
    // refers to the local counter.
    engine::HandlerKey key(this);
    Ticker::main->on_10000Ms += engine::Handler<>::Keyed(key, [&] { ++writes; });
    // Allows half a second beyond the ten and stops at the first tick, so a late tick fails the
    // check below instead of looping forever.
    for (int i = 0; i < static_cast<int>(10.5f / kFrameSeconds) && writes == 0; ++i) driver.Step();
    ASSERT_EQ(writes, 1);
    // The tick only starts the save; the file may be looked at once pending saves have finished.
    SavingCache::WaitForSaves();
    EXPECT_TRUE(file.FileExists());
    std::optional<Blueprint> saved;
    StringLog log;
    ASSERT_TRUE(Blueprint::TryLoad(Base::worldBase->paths->buildPersistentPath, log, saved));
    EXPECT_EQ(saved->parts.size(), kRocket.size());

    // Once the scene is gone the ticker keeps only the test's own handler.
    Base::sceneLoader->LoadHomeScene();
    ASSERT_NO_FATAL_FAILURE(WaitFor("Home"));
    EXPECT_EQ(BuildSceneManager::main.Get(), nullptr);
    const std::size_t handlers = Ticker::main->on_10000Ms.Count();
    Ticker::main->on_10000Ms -= key;
    EXPECT_EQ(Ticker::main->on_10000Ms.Count(), handlers - 1);
    EXPECT_EQ(Ticker::main->on_10000Ms.Count(), countBefore);
}

TEST_F(BuildSceneManagerSceneTest, AnExampleRocketThatDoesNotReadIsReportedAndTheBuildKept) {
    ASSERT_NO_FATAL_FAILURE(OpenBuild(false));
    Design(kRocket);
    ExampleRocket broken;
    broken.rocketName.TranslatableName = "Basic_Rocket";
    // The array and the object are never closed, so the text cannot be parsed as JSON.
    broken.json = "{\"parts\": [";
    manager->LoadExampleRocket(broken);
    driver.Step();
    // The old design is still complete, so a failed read must not clear the build first.
    EXPECT_EQ(ActiveParts().size(), kRocket.size());
    MessageMenu* box = Menu::read.Get();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->holder->activeInHierarchy());
}

TEST_F(BuildSceneManagerSceneTest, SymmetryTogglesItsMarksAndCountsAsUsed) {
    ASSERT_NO_FATAL_FAILURE(OpenBuild(false));
    BuildMenus& menus = *manager->buildMenus;
    // Uses may have been counted already, so the test compares with this starting value.
    const int before = BuildTutorialPopups::main->TimesUsed(BuildFeature::Symmetry);
    manager->ToggleSymmetryMode();
    EXPECT_TRUE(manager->symmetryMode);
    EXPECT_TRUE(menus.symmetryEnabled->activeSelf());
    EXPECT_FALSE(menus.symmetryDisabled->activeSelf());
    manager->ToggleSymmetryMode();
    EXPECT_FALSE(manager->symmetryMode);
    EXPECT_FALSE(menus.symmetryEnabled->activeSelf());
    EXPECT_TRUE(menus.symmetryDisabled->activeSelf());
    // Switching off counts as a use just as switching on does, hence two.
    EXPECT_EQ(BuildTutorialPopups::main->TimesUsed(BuildFeature::Symmetry), before + 2);
}

}  // namespace
}  // namespace Tavo
