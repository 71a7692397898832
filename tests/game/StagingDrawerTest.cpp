// The game's staging drawer over stand-in rockets in a headless flight scene, and over a stand-in build
// scene: numbering new stages, firing stages, stages split off by their own use, rows reordered and
// resized, and parts toggled in and out of the selected stage.
#include "tests/game/FlightStagingScene.h"

#include "src/world/JointGroup.h"
#include "src/world/PartPolygonHit.h"
#include "src/world/Physics.h"
#include "src/world/staging/Stage.h"

#include "src/parts/CannotStageModule.h"
#include "src/parts/rendering/PartIconRenderer.h"
#include "src/ui/widgets/ReorderingGroup.h"

#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

namespace Tavo {
namespace {

using testing::StageableParts;

// The numbers come in list order, not sorted. Index 0 is the bottom row and the stage that fires
// first, so a list such as 2, 3, 1 is a real order of firing.
std::vector<int> Ids(const Staging& staging) {
    std::vector<int> ids;
    for (const Staging::StagePtr& stage : staging.stages) ids.push_back(stage->stageId);
    return ids;
}

class StagingDrawerTest : public testing::FlightStagingScene {};

TEST_F(StagingDrawerTest, NewStagesNumberOnFromTheLargestAndTheBuildRenumbers) {
    Rocket* empty = MakeRocket({});
    Fly(empty);
    // With no stage to count on from, the first one gets number 1.
    drawer->AddNewStage();
    EXPECT_EQ(Ids(*empty->staging), (std::vector<int>{1}));
    ASSERT_EQ(drawer->rows.size(), 1u);
    EXPECT_EQ(drawer->selectedRow.Get(), drawer->rows.back().Get()) << "the new row is selected";

    Rocket* gaps = MakeRocket({"A", "B", "C"});
    // The gap tells two rules apart: after 1, 2, 5 the next number is 6 when taken from the
    // largest, but would be 4 if taken from the count.
    gaps->staging->stages[2]->stageId = 5;
    // Adding a stage in flight needs control, so it is given before this rocket becomes the
    // player.
    gaps->hasControl.SetValue(true);
    controller->player.SetValue(gaps);
    drawer->AddNewStage();
    EXPECT_EQ(Ids(*gaps->staging), (std::vector<int>{1, 2, 5, 6})) << "the flight keeps its numbers";

    testing::BuildStaging build;
    // All three stages go in with the same number, 9. Only a renumbering by position can turn them
    // into 1, 2, 3 when the drawer is set up for the build.
    for (const char* name : {"A", "B", "C"})
        build.staging->InsertStage(std::make_shared<Stage>(9, std::vector<Part*>{build.AddPart(name)}), false,
                                   -1);
    StagingDrawer* buildDrawer = TemplateCopy::Make("Staging Drawer", drawer->transform()->parent(), "test")
                                     ->GetComponent<StagingDrawer>();
    buildDrawer->Initialize_Build();
    EXPECT_EQ(Ids(*build.staging), (std::vector<int>{1, 2, 3}));
    // Taking out the middle row leaves 1 and 3, which the build closes up to 1, 2. In flight such
    // a gap stays, as the firing test below shows.
    buildDrawer->RemoveStageRow(buildDrawer->rows[1].Get());
    EXPECT_EQ(Ids(*build.staging), (std::vector<int>{1, 2}));
    ASSERT_FALSE(build.history->steps.empty());
    EXPECT_EQ(build.history->steps.back().name, "Remove Stage");
    // A removal is recorded as an AddStage step with add set to false. Its index is the place the
    // stage had before it went, here 1.
    auto* removal = dynamic_cast<UndoManager::AddStage*>(build.history->steps.back().actions.at(0).get());
    ASSERT_NE(removal, nullptr);
    EXPECT_EQ(removal->stageIndex, 1);
    EXPECT_FALSE(removal->add);
}

TEST_F(StagingDrawerTest, FiringKeepsRefusedPartsDropsEmptyStagesAndNeedsControlAndPhysics) {
    // Each string is one stage and each letter one part, so this gives stage 1 with P and A, an
    // empty stage 2, and stage 3 with C.
    Rocket* rocket = MakeRocket({"PA", "", "C"});
    Fly(rocket);
    Part* chute = PartNamed(*rocket, "P");
    Part* other = PartNamed(*rocket, "A");
    StageableParts::Recorder(*chute).refuse = true;

    // Both parts are used once, but the refusing one stays in its stage while the other leaves.
    // The stage is therefore not empty and keeps its row.
    drawer->UseFirstStage();
    EXPECT_EQ(StageableParts::Recorder(*chute).uses, 1);
    EXPECT_EQ(StageableParts::Recorder(*other).uses, 1);
    ASSERT_EQ(Ids(*rocket->staging), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(rocket->staging->stages[0]->parts, (std::vector<Part*>{chute})) << "fire it again later";
    EXPECT_EQ(drawer->rows.size(), 3u);

    // Index 1 is the empty stage 2. Firing it removes it without renumbering, so index 1 then
    // means stage 3, which the later calls use.
    drawer->UseStage(rocket->staging->stages[1]);
    EXPECT_EQ(Ids(*rocket->staging), (std::vector<int>{1, 3})) << "an empty stage goes when fired";
    EXPECT_EQ(drawer->rows.size(), 2u);

    Part* last = PartNamed(*rocket, "C");
    // The menu follows this value at once, without a frame in between. Firing while it is false
    // leaves the part unused and the stage in place.
    clock->realtimePhysics.SetValue(false);
    drawer->UseStage(rocket->staging->stages[1]);
    EXPECT_EQ(StageableParts::Recorder(*last).uses, 0) << "on rails";
    EXPECT_FALSE(MenuShown());
    clock->realtimePhysics.SetValue(true);
    EXPECT_TRUE(MenuShown());

    // Control and physics are tested apart: physics is back on by now, so the refusal and its
    // message come from the lack of control alone. Adding a stage is refused as well, and the
    // numbers stay 1, 3.
    controller->hasControl.SetValue(false);
    drawer->UseStage(rocket->staging->stages[1]);
    EXPECT_EQ(StageableParts::Recorder(*last).uses, 0);
    EXPECT_EQ(ToastText(), "No control");
    EXPECT_FALSE(drawer->addStageButton_Attached->isEnabled);
    drawer->AddNewStage();
    EXPECT_EQ(Ids(*rocket->staging), (std::vector<int>{1, 3}));
}

TEST_F(StagingDrawerTest, APartTheUseMovesToAChildLeavesTheChildsCopyWithoutAnError) {
    // Keep - Decoupler - Engine; the decoupler's use cuts below itself once every part of the stage is used.
    Rocket* rocket = MakeRocket({"KDE"});
    rocket->isPlayer.SetValue(true);
    Part* keep = PartNamed(*rocket, "K");
    Part* decoupler = PartNamed(*rocket, "D");
    Part* lower = PartNamed(*rocket, "E");
    Staging& staging = *rocket->staging;
    // K is taken out of the first stage before it goes into one of its own, so it is not held
    // twice. The first stage is left with D and E, and the second holds K.
    staging.stages[0]->RemovePart(keep, false);
    staging.InsertStage(std::make_shared<Stage>(2, std::vector<Part*>{keep}), false, -1);
    // The cut is not made when the decoupler is used, but hung on the event shared by the whole
    // firing. By the time it runs, the engine has been used too, and it then moves to the child in
    // the middle of the firing.
    StageableParts::Recorder(*decoupler).onUse = [rocket, decoupler, lower](UsePartData& use) {
        use.shared->onAllUsed +=
            engine::Handler<>::Keyed(engine::HandlerKey(decoupler), [rocket, decoupler, lower] {
                for (const JointGroup::Joint& joint : rocket->jointsGroup.joints)
                    if ((joint->a == decoupler && joint->b == lower) ||
                        (joint->a == lower && joint->b == decoupler)) {
                        // The joint is copied because destroying it changes the list that the loop
                        // is walking, which would leave the loop's reference dangling. For the
                        // same reason the handler returns right after the cut.
                        const JointGroup::Joint cut = joint;
                        bool split = false;
                        Rocket* child = nullptr;
                        JointGroup::DestroyJoint(cut, *rocket, split, child);
                        return;
                    }
            });
    };
    Fly(rocket);
    std::vector<std::string> errors;
    engine::Log::Subscribe(engine::HandlerKey(this),
                           [&errors](std::string_view message, std::string_view, engine::LogType type) {
                               if (type == engine::LogType::Error) errors.emplace_back(message);
                           });

    drawer->UseFirstStage();
    // The handler holds a reference to the local errors list, so it must be gone before the test
    // ends. Unsubscribing ahead of the first assertion makes sure that an early return cannot
    // leave it behind.
    engine::Log::Unsubscribe(engine::HandlerKey(this));
    ASSERT_EQ(rockets.rockets.size(), 2u);
    Rocket* child = rockets.rockets[1];
    EXPECT_EQ(lower->rocket.Get(), child);
    EXPECT_EQ(Ids(staging), (std::vector<int>{2})) << "the fired stage lost both its parts";
    // The child gets a copy of both stages. The copy of the first held the engine until its use
    // took it out, and a copy stays in the list even when it is empty, until the next frame.
    ASSERT_EQ(child->staging->stages.size(), 2u);
    EXPECT_TRUE(child->staging->stages[0]->parts.empty()) << "its copy lost the used engine";
    EXPECT_TRUE(errors.empty()) << errors.front();

    // Empty copies are dropped in a frame, not by the split itself. The parent keeps only stage 2
    // with K, and the drawer still shows the parent.
    driver.Step();
    EXPECT_TRUE(child->staging->stages.empty()) << "the split's tidy drops the emptied copy";
    EXPECT_EQ(RowIdsFromTheBottom(), (std::vector<int>{2}));
}

// Icons twice as tall as wide, so a row of one holds 140 units of icon.
class TallIcons : public PartIconRenderer {
public:
    // The part and the size asked for are ignored, as only the picture's shape matters here. Its
    // 150 by 280 pixels come out in the row at half that, 75 by 140.
    std::shared_ptr<engine::Texture> CreatePartIcon_Staging(const PartSave&, int) override {
        return engine::Texture::Create(150, 280, {200, 60, 60, 255});
    }
};

TEST_F(StagingDrawerTest, RowsReorderByDragAndStackTheirButtonsWhenTall) {
    Rocket* rocket = MakeRocket({"A", "B", "C"});
    Fly(rocket);
    ASSERT_EQ(RowIdsFromTheBottom(), (std::vector<int>{1, 2, 3}));
    // The row is kept by pointer, because its index in the list changes with the reorder.
    StageUI* bottom = drawer->rows.front().Get();
    EXPECT_TRUE(bottom->horizontalButtonsHolder_Left->sceneObject()->activeSelf());
    EXPECT_FALSE(bottom->verticalButtonsHolder_Left->sceneObject()->activeSelf());
    EXPECT_FALSE(bottom->horizontalButtonsHolder_Right->sceneObject()->activeSelf()) << "build buttons";

    // Dropped at the top of the list, just under the attached add button.
    bottom->transform()->SetSiblingIndex(1);
    // The group's event is called by hand after the row's place among its siblings was changed,
    // which stands for the end of a drag. The first stage moves to the end of the firing order and
    // keeps its number, giving 2, 3, 1.
    drawer->reorderingGroup->onReorder(bottom->elementOrderModule.Get());
    EXPECT_EQ(Ids(*rocket->staging), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(drawer->rows.back().Get(), bottom);
    EXPECT_EQ(RowIdsFromTheBottom(), (std::vector<int>{2, 3, 1}));

    auto* renderer = engine::SceneObject::Create("Icons")->AddComponent<TallIcons>();
    PartIconRenderer::main = renderer;
    Rocket* tall = MakeRocket({"T"});
    tall->hasControl.SetValue(true);
    controller->player.SetValue(tall);
    // The new player's rows, icons and sizes are not ready at once, so a few frames pass before
    // they are measured.
    for (int i = 0; i < 3; ++i) driver.Step();
    // The static pointer is cleared before the assertions that follow, so that a failing one
    // cannot leave it set for later tests.
    PartIconRenderer::main = nullptr;
    ASSERT_EQ(drawer->rows.size(), 1u);
    StageUI* row = drawer->rows[0].Get();
    ASSERT_EQ(row->icons.size(), 1u);
    EXPECT_EQ(engine::RectTransform::Of(*row->icons[0]->sceneObject())->sizeDelta(),
              engine::Vector2(75, 140));
    EXPECT_TRUE(row->verticalButtonsHolder_Left->sceneObject()->activeSelf());
    EXPECT_FALSE(row->horizontalButtonsHolder_Left->sceneObject()->activeSelf());
    EXPECT_GT(engine::RectTransform::Of(*row->sceneObject())->sizeDelta().y, 140.0f);
}

TEST_F(StagingDrawerTest, APartThatCannotBeStagedIsOnlyTakenOut) {
    Rocket* rocket = MakeRocket({"A"});
    // Two ways of being unfit are covered: this part is made without the recorder that parts.Make
    // provides, while the next one has it and is barred by its CannotStageModule.
    Part* plain = testing::StandInRockets::MakePart("Plain", rocket->transform());
    Part* marked = parts.Make("Marked", rocket->transform());
    marked->sceneObject()->AddComponent<CannotStageModule>();
    Fly(rocket);
    const Staging::StagePtr stage = rocket->staging->stages[0];
    drawer->TogglePartSelected(marked, true, false);
    EXPECT_EQ(stage->PartCount(), 1) << "no stage selected";

    drawer->SetSelected(drawer->rows[0].Get());
    EXPECT_TRUE(drawer->rows[0]->selectedMark->sceneObject()->activeSelf());
    // Each refused part leaves the count at 1 and plays the deny sound, so the player hears that
    // the click was turned down.
    for (Part* refused : {plain, marked}) {
        drawer->TogglePartSelected(refused, true, false);
        EXPECT_EQ(stage->PartCount(), 1) << refused->sceneObject()->name();
        EXPECT_TRUE(LastPlayed(Base::sound->denySound)) << refused->sceneObject()->name();
    }

    // Adding straight to the stage goes round the drawer's check, which is how a barred part gets
    // in here. The toggle must then take it out rather than refuse it.
    stage->AddPart(marked, false, false);
    EXPECT_TRUE(drawer->IsPartSelected(marked));
    drawer->TogglePartSelected(marked, true, false);
    EXPECT_FALSE(stage->HasPart(marked)) << "held, so it is taken out";
    EXPECT_TRUE(LastPlayed(Base::sound->pickupSound));

    Part* stageable = parts.Make("Stageable", rocket->transform());
    // Adding twice leaves one entry, unlike a toggle, where the second call would take the part
    // out again. New parts go to the end of the stage.
    drawer->AddPartSelected(stageable, true, false);
    drawer->AddPartSelected(stageable, true, false);
    EXPECT_EQ(stage->parts, (std::vector<Part*>{PartNamed(*rocket, "A"), stageable}));
}

// In edit mode with a stage selected, a click on a part of the rocket takes it into (or out of) that stage
// and does not use it; out of edit mode the same click uses the part.
TEST_F(StagingDrawerTest, AClickInEditModeWithAStageSelectedTogglesThePartInsteadOfUsingIt) {
    Rocket* rocket = MakeRocket({"A", "B"});
    // The click on a part goes through the rocket's physics mode, so this rocket is given a body
    // and a Physics component before it flies.
    rocket->rb2d = rocket->sceneObject()->AddComponent<engine::RigidBody>();
    rocket->physics = rocket->sceneObject()->AddComponent<Physics>();
    Fly(rocket);
    rocket->hasControl.SetValue(true);
    ASSERT_TRUE(rocket->physics->PhysicsMode());
    Part* b = PartNamed(*rocket, "B");
    const Staging::StagePtr first = rocket->staging->stages[0];

    drawer->ToggleEditMode();
    ASSERT_TRUE(rocket->staging->editMode.Value());
    // Row 0 is the stage holding A, while B starts in the second stage. Finding B in the first
    // stage afterwards can only come from the click.
    drawer->SetSelected(drawer->rows[0].Get());
    ASSERT_TRUE(drawer->HasStageSelected());
    // The click reports true here and again outside edit mode, so the result only says that it was
    // handled. The use count tells the two cases apart: 0 after this click, 1 after the later one.
    EXPECT_TRUE(rocket->OnClickPartHit(PartPolygonHit(b, nullptr)));
    EXPECT_TRUE(first->HasPart(b));
    EXPECT_EQ(testing::StageableParts::Recorder(*b).uses, 0);

    drawer->ToggleEditMode();
    ASSERT_FALSE(rocket->staging->editMode.Value());
    EXPECT_TRUE(rocket->OnClickPartHit(PartPolygonHit(b, nullptr)));
    EXPECT_EQ(testing::StageableParts::Recorder(*b).uses, 1);
}

}  // namespace
}  // namespace Tavo
