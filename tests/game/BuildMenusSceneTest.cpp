// The build menus and the example rockets over the game's own parts in a headless build scene: double
// taps take connected groups, stage edits follow the mirror part, and every example rocket loads clean,
// fed and able to lift off.
#include "src/app/GameLayers.h"
#include "src/app/GeneratedAssets.h"
#include "src/app/TemplateCopy.h"
#include "src/builds/BuildMenus.h"
#include "src/builds/BuildSceneManager.h"
#include "src/builds/BuildState.h"
#include "src/builds/BuildStatsDrawer.h"
#include "src/builds/BuildTutorialPopups.h"
#include "src/builds/UndoManager.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/foundation/logging/MsgLogger.h"
#include "src/world/PartPolygonHit.h"
#include "src/world/saves/Blueprint.h"
#include "src/parts/PartSave.h"
#include "src/world/staging/Stage.h"
#include "src/world/staging/StageSave.h"
#include "src/world/staging/StageUI.h"
#include "src/world/staging/StagingDrawer.h"
#include "tests/game/BuildGameScene.h"

#include "engine/core/Destroy.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/assets/TextAsset.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;
using Parts = std::vector<Part*>;

using BuildMenusScene = testing::BuildGameScene;

TEST_F(BuildMenusScene, ADoubleTapTogglesTheWholeConnectedGroup) {
    Start();
    const Parts rocket = Stack({"Engine Hawk_0_0", "Fuel Tank_0_1", "Capsule_0_0"}, 10);
    const Parts apart = Stack({"Fuel Tank_0_1"}, 16);
    Part* tank = rocket[1];

    Tap(tank, 0.0f);
    Tap(tank, 0.1f);
    EXPECT_EQ(Selected().size(), 3u) << "the tap toggled it off, the double tap took the group";
    for (Part* part : rocket) EXPECT_TRUE(selector->IsSelected(part));
    EXPECT_FALSE(selector->IsSelected(apart[0]));
    EXPECT_EQ(tips->TimesUsed(BuildFeature::DoubleClickSelect), 1);

    // Again, once the first pair is over: the group is fully selected, so it goes.
    Tap(tank, 1.0f);
    Tap(tank, 0.1f);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(tips->TimesUsed(BuildFeature::DoubleClickSelect), 2);

    // Too slow, or another part: plain taps.
    Tap(tank, 1.0f);
    Tap(tank, 0.35f);
    EXPECT_TRUE(Selected().empty());
    Tap(rocket[0], 1.0f);
    Tap(tank, 0.1f);
    EXPECT_EQ(Selected(), (Parts{rocket[0], tank}));
    EXPECT_EQ(tips->TimesUsed(BuildFeature::DoubleClickSelect), 2);
}

// The stage list from its template, a stage selected in staging mode, symmetry on.
class BuildStageEditScene : public testing::BuildGameScene {
protected:
    void SetUp() override {
        auto* canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::SceneObject* copy = TemplateCopy::Make("Staging Drawer", canvas->transform(), "test");
        ASSERT_NE(copy, nullptr);
        drawer = copy->GetComponent<StagingDrawer>();
        menus->stagingDrawer = drawer;
        Start();
        staging->InsertStage(std::make_shared<Stage>(1, Parts{}), false, -1);
        driver.Step();
        ASSERT_EQ(drawer->rows.size(), 1u);
        drawer->SetSelected(drawer->rows[0].Get());
        menus->stagingMode.SetValue(true);
        rig->manager->symmetryMode = true;
        ASSERT_TRUE(menus->IsEditingStage());
    }
    // A parachute at x; mirrored, it faces the other way.
    Part* Parachute(float x, bool mirrored) {
        Part* part = Stack({"Parachute_0_0"}, x)[0];
        if (mirrored) part->orientation->orientation.SetValue(Orientation(-1, 1, 0));
        return part;
    }
    std::size_t Steps() const { return undo->steps.size(); }

    StagingDrawer* drawer = nullptr;
};

TEST_F(BuildStageEditScene, AStagedPartsOnlyMirrorFollowsItInOneStep) {
    Part* left = Parachute(8, false);
    Part* right = Parachute(12, true);
    const Stage& stage = *staging->stages[0];

    const std::size_t before = Steps();
    menus->OnPartClick(PartPolygonHit(left, nullptr));
    EXPECT_TRUE(stage.HasPart(left));
    EXPECT_TRUE(stage.HasPart(right));
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_TRUE(selector->GetSelectedParts().empty()) << "editing a stage selects nothing";

    // Only the mirror in the stage: a click on the part brings both into the same state.
    menus->OnPartClick(PartPolygonHit(left, nullptr));
    EXPECT_FALSE(stage.HasPart(left));
    EXPECT_FALSE(stage.HasPart(right));
    drawer->TogglePartSelected(right, false, false);
    menus->OnPartClick(PartPolygonHit(left, nullptr));
    EXPECT_TRUE(stage.HasPart(left));
    EXPECT_TRUE(stage.HasPart(right)) << "already in, it stays";

    undo->UndoStep();
    EXPECT_FALSE(stage.HasPart(left));

    // Two mirrors (the older one set aside on the inactive grid): the clicked part alone.
    Part* second = Parachute(12, true);
    ASSERT_EQ(grid->GetMirrorParts({left}).size(), 2u);
    menus->OnPartClick(PartPolygonHit(left, nullptr));
    EXPECT_TRUE(stage.HasPart(left));
    EXPECT_FALSE(stage.HasPart(second));
}

TEST_F(BuildStageEditScene, AreaSelectWhileEditingAStageAddsTheStageablePartsAsOneStep) {
    Part* left = Parachute(8, false);
    const Parts tank = Stack({"Fuel Tank_0_1"}, 3);
    const std::size_t before = Steps();
    menus->OnAreaSelect({left, tank[0], left});
    const Stage& stage = *staging->stages[0];
    EXPECT_EQ(stage.parts, (Parts{left})) << "once, the tank skipped";
    EXPECT_EQ(Steps(), before + 1);
    EXPECT_EQ(undo->steps.back().name, "Area select");
    EXPECT_TRUE(selector->GetSelectedParts().empty());
}

TEST_F(BuildMenusScene, EveryExampleRocketLoadsCleanFedAndAbleToLiftOff) {
    Start();
    const auto files = engine::Resources::LoadDictionary<engine::TextAsset>("Build/Example Rockets");
    std::vector<std::string> names;
    for (const auto& [name, file] : files) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"Basic Rocket", "Ideal Staging", "Lander", "Staged Rocket"}));
    for (const auto& [name, file] : files) {
        SCOPED_TRACE(name);
        std::optional<Blueprint> blueprint = JsonFiles::FromJson<Blueprint>(file->text());
        ASSERT_TRUE(blueprint);
        testing::CollectingLogger logger;
        state->LoadBlueprint(*blueprint, logger, false, true, {0, 0}, {});
        driver.Step();
        EXPECT_TRUE(logger.messages.empty()) << logger.messages.front();
        const Parts& parts = ActiveParts();
        EXPECT_EQ(parts.size(), blueprint->parts.size());
        EXPECT_TRUE(InactiveParts().empty()) << "nothing overlaps";
        EXPECT_EQ(BuildSceneManager::FindEngineWithoutFuelSource(parts), nullptr);
        EXPECT_GE(stats->TWR, 1.0f);
        EXPECT_FALSE(staging->stages.empty());

        // On top: a capsule with a parachute over it and a heat shield under it.
        std::vector<std::string> top;
        for (auto it = blueprint->parts.rbegin(); it != blueprint->parts.rend() && top.size() < 3; ++it)
            if (it->name != "Landing Leg") top.push_back(it->name);
        EXPECT_EQ(top, (std::vector<std::string>{"Parachute", "Capsule", "Heat Shield"}));

        if (name == "Staged Rocket") {
            // The capsule comes home alone: a staged separator right under its heat shield.
            const auto shield = std::find_if(blueprint->parts.rbegin(), blueprint->parts.rend(),
                                             [](const PartSave& part) { return part.name == "Heat Shield"; });
            ASSERT_NE(shield, blueprint->parts.rend());
            const int below = static_cast<int>(blueprint->parts.rend() - shield) - 2;
            ASSERT_GE(below, 0);
            EXPECT_EQ(blueprint->parts[static_cast<std::size_t>(below)].name, "Separator");
            bool staged = false;
            for (const StageSave& stage : blueprint->stages)
                for (int index : stage.partIndexes) staged = staged || index == below;
            EXPECT_TRUE(staged) << "the capsule's separator fires in no stage";
        }

        if (name == "Basic Rocket") {
            rig->manager->Launch();
            EXPECT_EQ(rig->manager->warnings(), "");
            EXPECT_FALSE(rig->manager->noFuelSourcePosition);
        }
    }
}

}  // namespace
}  // namespace Tavo
