/*
 * Checks how a staging list changes through direct edits, undo recording, part destruction, rocket
 * splits and merges, launch and saving. The first group of tests works on a bare Staging object or
 * on the BuildStaging rig, whose history keeps the recorded actions for inspection. The split
 * tests build a five-part rocket, cut one joint and compare the stage lists of the two halves
 * before and after the frame ends. Stages are shared pointers, so some checks depend on who still
 * holds one, and the parts inside them are compared by address.
 */
#include "src/world/staging/Staging.h"

#include "src/world/JointGroup.h"
#include "src/world/Rocket.h"
#include "src/world/staging/Stage.h"
#include "src/world/staging/StageSave.h"
#include "tests/parts/StandInRockets.h"
#include "tests/world/staging/StagingRig.h"

#include "src/app/FrameEndActions.h"
#include "src/foundation/io/JsonFiles.h"

#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

using testing::BuildStaging;
using testing::StandInRockets;
using Grid = UndoManager::GridType;

std::vector<int> Ids(const Staging& staging) {
    std::vector<int> ids;
    for (const Staging::StagePtr& stage : staging.stages) ids.push_back(stage->stageId);
    return ids;
}

std::shared_ptr<Stage> MakeStage(int id, std::vector<Part*> parts = {}) {
    return std::make_shared<Stage>(id, std::move(parts));
}

class StagingTest : public ::testing::Test {
protected:
    // As a member of the base fixture, the driver is built before the members of a derived fixture
    // and destroyed after them, so rockets and parts made there do not outlive it.
    engine::HeadlessDriver driver;
};

TEST_F(StagingTest, InsertOutsideTheListAppendsAndReportsTheIndexGiven) {
    Staging* staging = engine::SceneObject::Create("Staging")->AddComponent<Staging>();
    std::vector<int> reported;
    staging->onStageAdded += engine::Handler<const Staging::StagePtr&, int>::Keyed(
        engine::HandlerKey(this),
        [&reported](const Staging::StagePtr&, int index) { reported.push_back(index); });
    // The list grows as {1}, {1, 2}, {1, 2, 3} and then {4, 1, 2, 3}: -1 and 5 both append, while
    // 0 goes to the front. The event still passes on the raw -1 and 5, so a listener cannot take
    // its index as the stage's real position.
    staging->InsertStage(MakeStage(1), false, 0);
    staging->InsertStage(MakeStage(2), false, -1);
    staging->InsertStage(MakeStage(3), false, 2 + 3);
    staging->InsertStage(MakeStage(4), false, 0);
    EXPECT_EQ(Ids(*staging), (std::vector<int>{4, 1, 2, 3}));
    EXPECT_EQ(reported, (std::vector<int>{0, -1, 5, 0}));

    // A stage that is not in the list: nothing changes and no event.
    int removed = 0;
    staging->onStageRemoved +=
        engine::Handler<const Staging::StagePtr&>::Keyed(engine::HandlerKey(this), [&removed] { ++removed; });
    staging->RemoveStage(MakeStage(9), false);
    EXPECT_EQ(Ids(*staging), (std::vector<int>{4, 1, 2, 3}));
    EXPECT_EQ(removed, 0);
    // Clearing raises the removal event once for each stage, which takes the counter from 0 to 4.
    staging->ClearStages(false);
    EXPECT_TRUE(staging->stages.empty());
    EXPECT_EQ(removed, 4);
}

TEST_F(StagingTest, BuildEditsRecordWhereThePartsSit) {
    BuildStaging build;
    Part* a = build.AddPart("A");
    Part* b = build.AddPart("B");
    Part* held = build.parts.Make("Held", build.held->transform());
    build.held->AddParts({held});

    auto stage = MakeStage(1, {a});
    // The list is empty, so the index 7 lands at 0. Unlike the added event, the undo record must
    // hold the real position, because undoing has to find the stage there.
    build.staging->InsertStage(stage, true, 7);
    ASSERT_EQ(build.history->steps.size(), 1u);
    // The history stores base pointers, so the cast also checks the kind of action: another kind
    // gives null and stops the test at the assertion. Using at(0) turns a step without actions
    // into an exception instead of an invalid read.
    auto* added = dynamic_cast<UndoManager::AddStage*>(build.history->steps[0].actions.at(0).get());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->stageIndex, 0) << "the index it went to, not the one asked for";
    EXPECT_TRUE(added->add);
    EXPECT_EQ(added->parts, (std::vector<UndoManager::GridReference>{{Grid::ActiveGrid, 0}}));

    // A part the stage holds already: nothing, and nothing recorded.
    const std::size_t before = build.history->ActionCount();
    stage->AddPart(a, true, false);
    EXPECT_EQ(stage->parts, (std::vector<Part*>{a}));
    EXPECT_EQ(build.history->ActionCount(), before);

    stage->AddPart(held, true, true);
    EXPECT_EQ(build.history->steps.back().name, "Add Part");
    auto* inserted =
        dynamic_cast<UndoManager::AddPartToStage*>(build.history->steps.back().actions.at(0).get());
    ASSERT_NE(inserted, nullptr);
    // The record holds two separate positions: partIndex 1 is the slot in the stage, behind the
    // part already there, and gridPointerIndex 0 is the part's place among the parts of the hold
    // grid.
    EXPECT_EQ(inserted->stageIndex, 0);
    EXPECT_EQ(inserted->partIndex, 1);
    EXPECT_EQ(inserted->gridType, Grid::HoldGrid);
    EXPECT_EQ(inserted->gridPointerIndex, 0);
    EXPECT_TRUE(inserted->add);

    // The stage holds this part, so the toggle takes it out. The recorded partIndex 0 is the slot
    // it had before removal, which undoing needs to put it back in the same place.
    stage->TogglePart(a, true);
    EXPECT_EQ(build.history->steps.back().name, "Toggle Selected");
    auto* taken = dynamic_cast<UndoManager::AddPartToStage*>(build.history->steps.back().actions.at(0).get());
    ASSERT_NE(taken, nullptr);
    EXPECT_FALSE(taken->add);
    EXPECT_EQ(taken->partIndex, 0);
    EXPECT_EQ(stage->parts, (std::vector<Part*>{held}));

    // A stage outside the build's staging still edits, but records nothing.
    auto loose = MakeStage(5);
    const std::size_t count = build.history->ActionCount();
    loose->AddPart(b, true, false);
    EXPECT_EQ(loose->parts, (std::vector<Part*>{b}));
    EXPECT_EQ(build.history->ActionCount(), count);
}

TEST_F(StagingTest, PartOnNoBuildGridIsAnError) {
    BuildStaging build;
    Part* stray = build.parts.Make("Stray");
    int index = -1;
    // The stray part was made without a parent and added to no holder, so there is no grid to name
    // and the lookup throws.
    EXPECT_THROW(Staging::GetPartGridType(stray, index), std::logic_error);
    Part* set = build.parts.Make("Set aside", build.inactive->transform());
    // Another part goes in ahead of the one looked up, so the expected index is 1 and a result
    // left at 0 or at the initial -1 would fail.
    build.inactive->AddParts({build.AddPart("Other"), set});
    EXPECT_EQ(Staging::GetPartGridType(set, index), Grid::InactiveGrid);
    EXPECT_EQ(index, 1);
}

TEST_F(StagingTest, BuildReorderIsOneStepRemovingAndInsertingEveryStage) {
    BuildStaging build;
    Part* parts[] = {build.AddPart("A"), build.AddPart("B"), build.AddPart("C")};
    // Inserted without recording, so the history is still empty and the single step found later
    // can only come from the reorder.
    for (int i = 0; i < 3; ++i) build.staging->InsertStage(MakeStage(i + 1, {parts[i]}), false, -1);
    std::unordered_map<const Stage*, int> order;
    // The keys are stage addresses and the values are sort ranks. Stages 1, 2 and 3 get 0, -1 and
    // -2, and ascending rank gives 3, 2, 1.
    for (int i = 0; i < 3; ++i) order[build.staging->stages[static_cast<std::size_t>(i)].get()] = -i;
    build.staging->ApplyReorder(order);
    EXPECT_EQ(Ids(*build.staging), (std::vector<int>{3, 2, 1}));

    ASSERT_EQ(build.history->steps.size(), 1u);
    const BuildStaging::History::Step& step = build.history->steps[0];
    EXPECT_EQ(step.name, "Reorder Stages");
    // One row for each recorded action. The removals run from index 2 down to 0, so taking one
    // stage out does not shift those still to be removed, and the insertions then fill 0 to 2. The
    // grid index is the stage id minus one, since parts A, B and C sit at 0, 1 and 2 on the active
    // grid.
    struct Expected {
        int index;
        bool add;
        int stageId;
        int gridIndex;
    };
    // Undone last to first: the new order goes, then the old comes back from the bottom up.
    const Expected expected[] = {{2, false, 3, 2}, {1, false, 2, 1}, {0, false, 1, 0},
                                 {0, true, 3, 2},  {1, true, 2, 1},  {2, true, 1, 0}};
    // Must stop the test on a mismatch, because the loop below indexes the expected rows by the
    // number of recorded actions.
    ASSERT_EQ(step.actions.size(), std::size(expected));
    for (std::size_t i = 0; i < step.actions.size(); ++i) {
        auto* action = dynamic_cast<UndoManager::AddStage*>(step.actions[i].get());
        ASSERT_NE(action, nullptr) << i;
        EXPECT_EQ(action->stageIndex, expected[i].index) << i;
        EXPECT_EQ(action->add, expected[i].add) << i;
        EXPECT_EQ(action->stageId, expected[i].stageId) << i;
        EXPECT_EQ(action->parts,
                  (std::vector<UndoManager::GridReference>{{Grid::ActiveGrid, expected[i].gridIndex}}))
            << i;
    }
}

TEST_F(StagingTest, DestroyedPartsLeaveTheirStagesInBothScenes) {
    testing::StageableParts made;
    {
        // Flight: parts are destroyed.
        Part* part = made.Make("Tank");
        auto stage = MakeStage(1, {part});
        // Set by hand so that the later check sees the flag being cleared, not just its starting
        // value.
        stage->usedToHaveParts = true;
        // Only the event is raised and the part object itself stays alive, so this tests the
        // stage's handler apart from real destruction.
        part->onPartDestroyed.Invoke(*part);
        EXPECT_TRUE(stage->parts.empty());
        EXPECT_FALSE(stage->usedToHaveParts);
    }
    {
        BuildStaging build;
        Part* part = build.AddPart("Tank");
        auto stage = MakeStage(1, {part});
        build.staging->InsertStage(stage, false, -1);
        // The build scene is exercised through a different event from the flight case. The stage
        // was inserted without recording, so the step found afterwards belongs to this removal.
        part->aboutToDestroy.Invoke(*part);
        EXPECT_TRUE(stage->parts.empty());
        ASSERT_FALSE(build.history->steps.empty());
        EXPECT_NE(dynamic_cast<UndoManager::AddPartToStage*>(build.history->steps.back().actions.at(0).get()),
                  nullptr)
            << "recorded, so undoing the deletion puts it back";
    }
}

TEST_F(StagingTest, TheLastHolderDroppingAStageEndsItsListening) {
    testing::StageableParts made;
    Part* kept = made.Make("Kept");
    Part* gone = made.Make("Gone");
    // Taken before the stage exists, as a baseline: the part may already have handlers of its own,
    // so only the difference is checked.
    const std::size_t listeners = kept->onPartDestroyed.Count();
    auto stage = MakeStage(1, {kept, gone});
    std::weak_ptr<Stage> watch = stage;
    Staging* staging = engine::SceneObject::Create("Staging")->AddComponent<Staging>();
    staging->InsertStage(stage, false, -1);
    stage.reset();
    EXPECT_FALSE(watch.expired()) << "the staging still holds it";
    EXPECT_EQ(kept->onPartDestroyed.Count(), listeners + 1);
    // One of the two parts goes before the stage does, so when the stage ends it must unhook from
    // the part that stays without relying on the one that is gone.
    engine::DestroyImmediate(gone->sceneObject());
    // The local pointer was reset above, so clearing the list releases the last owner and ends the
    // stage right here.
    staging->ClearStages(false);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(kept->onPartDestroyed.Count(), listeners) << "no handler left behind on a part that stays";
}

class StagingSplitTest : public StagingTest {
protected:
    StagingSplitTest() {
        // Has to be set before a rocket is made, since the tests read the staging of the rockets
        // that come out of MakeRocket.
        rockets.withStaging = true;
        engine::SceneObject::Create("Frame End")->AddComponent<FrameEndActions>();
    }

    // A chain of five parts; the joint between parts 2 and 3 is cut later, so 3 and 4 go to the child.
    Rocket* MakeChain() {
        // Meant to be called once in a test: the parts are appended to the chain and never
        // cleared, and the joint pairs refer to indexes 0 to 4.
        for (int i = 0; i < 5; ++i) {
            chain.push_back(made.Make("Part " + std::to_string(i)));
            chain.back()->SetPosition({0, static_cast<float>(i)});
        }
        return rockets.MakeRocket(chain, {{0, 1}, {1, 2}, {2, 3}, {3, 4}});
    }

    void Cut(Rocket& rocket, int a) {
        Part* from = chain[static_cast<std::size_t>(a)];
        Part* to = chain[static_cast<std::size_t>(a) + 1];
        // A joint may name its two parts in either order, so both are tried. The index must be at
        // most 3 for this chain, because the part after it is read as well.
        for (const JointGroup::Joint& joint : rocket.jointsGroup.joints)
            if ((joint->a == from && joint->b == to) || (joint->a == to && joint->b == from)) {
                const JointGroup::Joint cut = joint;  // the hook changes the list
                bool split = false;
                Rocket* child = nullptr;
                JointGroup::DestroyJoint(cut, rocket, split, child);
                // Leaving at once is required: destroying the joint changed the list this loop is
                // walking, so its iterator can no longer be used.
                return;
            }
        // FAIL ends only this helper and the calling test runs on, which is why the callers assert
        // the rocket count next.
        FAIL() << "no joint after part " << a;
    }

    StandInRockets rockets;
    testing::StageableParts made;
    std::vector<Part*> chain;
};

TEST_F(StagingSplitTest, PlayerKeepsItsEmptyStagesTheChildOnlyStagesWithItsParts) {
    Rocket* parent = MakeChain();
    parent->isPlayer.SetValue(true);
    Staging& staging = *parent->staging;
    // Switched on before the cut, so that finding it on in the child shows the split carried the
    // mode over.
    staging.editMode.SetValue(true);
    // 1: empty before the split; 2: all its parts leave; 3: one part stays, one leaves; 4: stays whole.
    const std::pair<int, std::vector<int>> layout[] = {{1, {}}, {2, {3, 4}}, {3, {0, 3}}, {4, {1}}};
    for (const auto& [id, indexes] : layout) {
        std::vector<Part*> parts;
        for (int i : indexes) parts.push_back(chain[static_cast<std::size_t>(i)]);
        staging.InsertStage(MakeStage(id, parts), false, -1);
        // Gives each stage a value tied to its id, so the child's stages can be traced to their
        // originals: 20 for stage 2 and 30 for stage 3.
        staging.stages.back()->useStageIdentifier = 10 * id;
    }

    Cut(*parent, 2);
    ASSERT_EQ(rockets.rockets.size(), 2u);
    Rocket* child = rockets.rockets[1];
    ASSERT_TRUE(child->staging);
    EXPECT_TRUE(child->staging->editMode.Value());
    // Until the end of the frame both keep every stage.
    EXPECT_EQ(Ids(staging), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Ids(*child->staging), (std::vector<int>{1, 2, 3, 4}));

    driver.Step();
    // Stage 1 was empty before the cut and stays with the player, while stage 2 was emptied by the
    // cut and goes. The child drops stages 1 and 4, which hold none of its parts, and stage 3
    // lives on in both rockets with its parts divided.
    EXPECT_EQ(Ids(staging), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(staging.stages[1]->parts, (std::vector<Part*>{chain[0]}));
    const Staging& split = *child->staging;
    ASSERT_EQ(Ids(split), (std::vector<int>{2, 3}));
    EXPECT_EQ(split.stages[0]->parts, (std::vector<Part*>{chain[3], chain[4]}));
    EXPECT_EQ(split.stages[1]->parts, (std::vector<Part*>{chain[3]}));
    EXPECT_EQ(split.stages[0]->useStageIdentifier, 20);
    EXPECT_EQ(split.stages[1]->useStageIdentifier, 30);
    // The cast gives both list elements the same pointer type; without it the list mixes const and
    // non-const pointers and its type cannot be deduced.
    for (const Staging* each : {static_cast<const Staging*>(&staging), &split})
        for (const Staging::StagePtr& stage : each->stages) EXPECT_FALSE(stage->usedToHaveParts);
}

TEST_F(StagingSplitTest, WithoutFrameEndActionsTheTidyRunsAtOnceAndANonPlayerKeepsNoEmptyStage) {
    // Has to happen before the cut: with no frame-end queue the tidy runs inside the split, so
    // this test never steps the driver.
    engine::DestroyImmediate(FrameEndActions::main->sceneObject());
    Rocket* parent = MakeChain();
    parent->staging->InsertStage(MakeStage(1), false, -1);
    parent->staging->InsertStage(MakeStage(2, {chain[4]}), false, -1);
    Cut(*parent, 2);
    ASSERT_EQ(rockets.rockets.size(), 2u);
    EXPECT_TRUE(parent->staging->stages.empty()) << "not the player: its empty stages go";
    EXPECT_EQ(Ids(*rockets.rockets[1]->staging), (std::vector<int>{2}));
}

TEST_F(StagingSplitTest, AStagingGoneByTheFrameEndIsSkippedAndMergesAppendTheSameStages) {
    Rocket* parent = MakeChain();
    parent->staging->InsertStage(MakeStage(1, {chain[4]}), false, -1);
    Cut(*parent, 2);
    Rocket* child = rockets.rockets.at(1);
    // Done between the cut and the frame step, while the tidy is still queued, so the queued work
    // meets a staging that has been destroyed. The parent's half must still be tidied.
    engine::DestroyImmediate(child->staging->sceneObject());
    driver.Step();  // the queued tidy finds the child's staging gone
    EXPECT_TRUE(parent->staging->stages.empty());

    Rocket* other = rockets.MakeRocket({made.Make("Port")}, {});
    auto shared = MakeStage(7, {other->jointsGroup.parts[0]});
    other->staging->InsertStage(shared, false, -1);
    parent->staging->InsertStage(MakeStage(3, {chain[0]}), false, -1);
    Staging::OnMerge(*parent, *other);
    ASSERT_EQ(Ids(*parent->staging), (std::vector<int>{3, 7}));
    // Compares the pointers: a merge hands over the same stage object, so anyone holding it sees
    // the merged rocket's stage and not a copy.
    EXPECT_EQ(parent->staging->stages[1], shared);
}

TEST_F(StagingSplitTest, LaunchStagesFollowEachPartToItsRocketAndSkipWhatIsMissing) {
    // Blueprint parts 0 and 1 on one rocket, 2 on another, 3 not made.
    std::vector<Part*> parts{made.Make("P0"), made.Make("P1"), made.Make("P2"), nullptr};
    Rocket* first = rockets.MakeRocket({parts[0], parts[1]}, {{0, 1}});
    Rocket* second = rockets.MakeRocket({parts[2]}, {});
    // Stage 1 names parts on both rockets, so each gets a stage with id 1 holding its own part.
    // Index 9 is past the four parts, -1 is below them and 3 is a null entry, so all are skipped.
    // Stages 3 and 4 are left with no parts and are created on neither rocket.
    const std::vector<StageSave> saves{{1, {0, 2, 9}}, {2, {1, -1, 3}}, {3, {}}, {4, {3}}};
    Staging::CreateStages(saves, parts);
    ASSERT_EQ(Ids(*first->staging), (std::vector<int>{1, 2}));
    EXPECT_EQ(first->staging->stages[0]->parts, (std::vector<Part*>{parts[0]}));
    EXPECT_EQ(first->staging->stages[1]->parts, (std::vector<Part*>{parts[1]}));
    ASSERT_EQ(Ids(*second->staging), (std::vector<int>{1}));
    EXPECT_EQ(second->staging->stages[0]->parts, (std::vector<Part*>{parts[2]}));
}

TEST_F(StagingTest, SavesLeaveForeignPartsOutAndLoadsIgnoreBadIndexes) {
    testing::StageableParts made;
    std::vector<Part*> parts{made.Make("A"), made.Make("B"), made.Make("C")};
    Part* foreign = made.Make("Foreign");
    Staging* staging = engine::SceneObject::Create("Staging")->AddComponent<Staging>();
    staging->InsertStage(MakeStage(4, {parts[2], foreign, parts[0]}), false, -1);
    staging->InsertStage(MakeStage(7), false, -1);
    const std::vector<StageSave> saved = StageSave::CreateSaves(*staging, parts);
    // Saved numbers are positions in the given part list, in the stage's own order: 2 before 0.
    // The foreign part leaves no gap, and the empty stage 7 is still written.
    EXPECT_EQ(saved, (std::vector<StageSave>{{4, {2, 0}}, {7, {}}}));

    // Loading replaces the stages 4 and 7 that were there. Only index 1 fits the three parts, and
    // stage 2 is kept though empty, unlike at launch, where a stage without parts is not created.
    staging->Load({{1, {7, 1, -2}}, {2, {}}}, parts, false);
    ASSERT_EQ(Ids(*staging), (std::vector<int>{1, 2}));
    EXPECT_EQ(staging->stages[0]->parts, (std::vector<Part*>{parts[1]}));
    EXPECT_TRUE(staging->stages[1]->parts.empty());

    // A saved stage without "partIndexes" reads as an empty one.
    const std::optional<StageSave> read = JsonFiles::FromJson<StageSave>(R"({"stageId": 3})");
    ASSERT_TRUE(read);
    staging->Load({*read}, parts, false);
    ASSERT_EQ(Ids(*staging), (std::vector<int>{3}));
    EXPECT_TRUE(staging->stages[0]->parts.empty());
}

}  // namespace
}  // namespace Tavo
