// A whole session of the build scene, headless, as the game runs it: the world's design restored, a new
// rocket dragged from the picker and staged, the periodic save, the launch into the flight scene and the
// way back.
#include "src/app/Ticker.h"
#include "src/app/services/GameManager.h"
#include "src/builds/HoldGrid.h"
#include "src/builds/PickGrid.h"
#include "src/input/InputEndData.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/PartHolder.h"
#include "src/parts/PartsLoader.h"
#include "src/translations/Tavo_Translation.h"
#include "src/translations/TranslationState.h"
#include "src/world/Rocket.h"
#include "src/world/staging/Stage.h"
#include "src/world/staging/Staging.h"
#include "tests/game/BuildSceneGame.h"

#include "engine/math/Rect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Tavo {
namespace {

// Plays one long session in which each stage starts from what the one before left behind. The
// restored design is cleared, four parts are stacked by their measured bounds and staged, the
// ticker's save is read back from disk, and the parts are counted again after the launch and after
// the return. The drags go straight to the hold grid, with a take and then an input end, and don't
// touch the picker's icons. Much of the sequence depends on frames being stepped between a request
// and its check.
class BuildLaunchFlowSceneTest : public testing::BuildSceneGame {
protected:
    // The input end wants a screen position, so the point goes through the camera active at the
    // time of the call. Work it out anew for each release, since a moved camera makes an old
    // result wrong.
    TouchPosition At(engine::Vector2 world) const {
        const Cameras::CameraManager* camera = Cameras::ActiveCameraManager::Camera();
        const engine::Vector3 screen = camera->camera->WorldToScreenPoint({world.x, world.y, 0});
        return TouchPosition{{screen.x, screen.y}};
    }
    // Takes the variant from the picker and lets it go with its bottom centre at the point.
    void DragFromPicker(const std::string& variant, engine::Vector2 bottom) {
        const auto found = Base::partsLoader->partVariants.find(variant);
        ASSERT_NE(found, Base::partsLoader->partVariants.end()) << variant;
        HoldGrid& hold = *manager->holdGrid;
        // For a bottom at (10, 2) the part is taken at (10, 1) and let go with the pointer at (10,
        // 2), one frame later.
        hold.TakePart_PickGrid(found->second, bottom - engine::Vector2{0, 1});
        ASSERT_TRUE(hold.HasParts(false));
        driver.Step();
        hold.OnInputEnd(InputEndData{InputType::Touch, At(bottom), false});
        driver.Step();
        ASSERT_FALSE(hold.HasParts(false));
    }
    // Gives the highest edge of all active parts, which is where the next part's bottom goes.
    // Without parts the expectation fails, but the test carries on.
    float Top() const {
        engine::Rect bounds;
        EXPECT_TRUE(PartGridUtility::GetBuildBounds(bounds, false, ActiveParts()));
        return bounds.yMax();
    }
    Staging& BuildStaging() const { return *manager->buildMenus->staging; }
};

TEST_F(BuildLaunchFlowSceneTest, ADesignDraggedStagedSavedLaunchedAndBuiltOnAgain) {
    ASSERT_NO_FATAL_FAILURE(OpenBuild(true, {"Probe_0_0"}));
    ASSERT_EQ(ActiveParts().size(), 1u) << "the world's design is back";
    // The button is found by its translated text, so the test follows the current language.
    ASSERT_NO_FATAL_FAILURE(Press(TranslationState::current().Build_New_Rocket().ToText()));
    ASSERT_TRUE(ActiveParts().empty());

    const std::vector<std::string> rocket{"Engine Hawk_0_0", "Fuel Tank_0_0", "Capsule_0_0", "Parachute_0_0"};
    float bottom = 2;
    for (const std::string& variant : rocket) {
        ASSERT_NO_FATAL_FAILURE(DragFromPicker(variant, {10, bottom}));
        bottom = Top();
    }
    const std::vector<Part*> parts = ActiveParts();
    ASSERT_EQ(parts.size(), rocket.size());
    // Cuts the four characters of "_0_0": "Engine Hawk_0_0" must give an object named "Engine
    // Hawk". A variant with a two-digit index would need a longer cut.
    for (std::size_t i = 0; i < rocket.size(); ++i)
        EXPECT_EQ(parts[i]->sceneObject()->name(), rocket[i].substr(0, rocket[i].size() - 4));
    // The parachute opens after the engine burns.
    BuildStaging().ClearStages(false);
    // Indices follow the drag order, so 0 is the engine and 3 the parachute.
    BuildStaging().InsertStage(std::make_shared<Stage>(1, std::vector<Part*>{parts[0]}), false, -1);
    BuildStaging().InsertStage(std::make_shared<Stage>(2, std::vector<Part*>{parts[3]}), false, -1);

    // The periodic save writes the design with its stages.
    int ticks = 0;
    engine::HandlerKey key(this);
    Ticker::main->on_10000Ms += engine::Handler<>::Keyed(key, [&] { ++ticks; });
    // Runs for at most 10.5 seconds of frames, half a second more than the interval, and stops at
    // the first tick. If none comes, the count stays 0 and the assertion below fails.
    for (int i = 0; i < static_cast<int>(10.5f / kFrameSeconds) && ticks == 0; ++i) driver.Step();
    // The handler holds a reference to the local counter, so it has to go before the test ends.
    Ticker::main->on_10000Ms -= key;
    ASSERT_EQ(ticks, 1);
    // The file is read next, so pending writes must be finished first.
    SavingCache::WaitForSaves();
    std::optional<Blueprint> saved;
    StringLog log;
    ASSERT_TRUE(Blueprint::TryLoad(Base::worldBase->paths->buildPersistentPath, log, saved)) << log.Text();
    EXPECT_EQ(saved->parts.size(), rocket.size());
    EXPECT_EQ(saved->stages.size(), 2u);

    manager->Launch();
    EXPECT_EQ(manager->warnings(), "");
    ASSERT_TRUE(LaunchAsked());
    ASSERT_NO_FATAL_FAILURE(WaitFor("World"));
    driver.StepFrames(5);
    EXPECT_TRUE(Base::sceneLoader->sceneSettings.launch);
    ASSERT_TRUE(GameManager::main);
    // Sums over all rockets and skips empty references, so the check holds even if the design
    // spawns as more than one rocket.
    std::size_t spawnedParts = 0;
    for (const engine::Ref<Rocket>& spawned : GameManager::main->rockets)
        if (spawned) spawnedParts += spawned->partHolder->parts.size();
    EXPECT_EQ(spawnedParts, rocket.size()) << "the design stands on the pad";

    ASSERT_NO_FATAL_FAILURE(GoToBuild(false));
    ASSERT_EQ(ActiveParts().size(), rocket.size()) << "the design is back in the build scene";
    EXPECT_EQ(BuildStaging().stages.size(), 2u);
    // The message is evaluated on failure alone, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace Tavo
