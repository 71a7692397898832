// The build scene's undo history over the real grids and staging, headless: the step limit, empty and
// redo steps, removals with their stage places, settings changes, failures, mode switches, the buttons
// and a random session undone and redone whole.
#include "src/builds/UndoManager.h"

#include "src/builds/BuildGrid.h"
#include "src/builds/BuildMenus.h"
#include "src/builds/BuildSelector.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/parts/OrientationModule.h"
#include "src/parts/Part.h"
#include "src/parts/rendering/InteriorView.h"
#include "src/ui/widgets/Button.h"
#include "src/world/staging/Stage.h"
#include "src/world/staging/Staging.h"
#include "tests/builds/BuildGridScene.h"

#include "engine/core/Destroy.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;
using GridType = UndoManager::GridType;
using Other = UndoManager::OtherActionType;
using Parts = std::vector<Part*>;

// Fixture that adds an undo manager, an interior view and an error listener to the build grid
// scene. Place, Delete and AddStage open a step before they change anything, since a change
// recorded with no open step is logged as an error.
class UndoHistory : public testing::BuildGridScene {
public:  // the table cases below act on it
    UndoHistory() {
        view = engine::SceneObject::Create("Interior View")->AddComponent<InteriorView>();
        engine::SceneObject* history = engine::SceneObject::Create("Undo");
        history->SetActive(false);  // fields first, as the template sets them
        undo = history->AddComponent<UndoManager>();
        undo->undoButton = MakeButton("Undo");
        undo->redoButton = MakeButton("Redo");
        history->SetActive(true);

        // Collects errors and exceptions as text, so tests can check that nothing was logged or
        // compare the exact message. Listening begins before Start, so errors from there count
        // too.
        engine::Log::Subscribe(engine::HandlerKey(this),
                               [this](std::string_view message, std::string_view, engine::LogType type) {
                                   if (type == engine::LogType::Error || type == engine::LogType::Exception)
                                       errors.emplace_back(message);
                               });
        Start();
    }
    // The log callback holds a pointer to this fixture and has to go before the object does. The
    // static main view is reset so the next test does not find one from this scene.
    ~UndoHistory() override {
        engine::Log::Unsubscribe(engine::HandlerKey(this));
        InteriorView::main = nullptr;
    }

    static Button* MakeButton(const char* name) {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        engine::SceneObject::Create("Text", object->transform())->AddComponent<engine::TextLabel>();
        return object->AddComponent<Button>();
    }
    static float Alpha(const Button& button) {
        return button.sceneObject()->GetComponentInChildren<engine::TextLabel>(true)->color().a;
    }
    // A tank taken from the picker and dropped, in its own step.
    Part* Place(Vector2 position) {
        undo->CreateNewStep("Take from pick");
        Part* part = Tank(position);
        grid->AddParts(true, true, true, {part});
        return part;
    }
    // The delete as the menus make it: the grid removal records the stage places, the stages let go.
    void Delete(const Parts& parts) {
        undo->CreateNewStep("Delete");
        // Goes first, while the stages still hold the parts: the removal record notes their stage
        // places, and after the loop below there would be none left to note.
        grid->RemoveParts(true, true, parts);
        for (Part* part : parts) {
            for (const Staging::StagePtr& stage : staging->stages)
                if (stage->HasPart(part)) stage->RemovePart(part, false);
            part->DestroyPart(false, false, DestructionReason::Intentional);
        }
    }
    // Inserting the stage and adding its parts share one step, so a single undo takes them all
    // back.
    Staging::StagePtr AddStage(int id, const Parts& parts) {
        undo->CreateNewStep("Add Stage");
        auto stage = std::make_shared<Stage>(id, Parts{});
        staging->InsertStage(stage, true, -1);
        for (Part* part : parts) stage->AddPart(part, true, false);
        return stage;
    }
    // Runs the change through the undo manager, which takes the part's state before the lambda
    // alters it. With newStep true a new drag begins; with false the running one continues, so 10,
    // 20 and 30 end up as one before-and-after pair.
    void SetTemperature(Part* part, float value, bool newStep) {
        undo->RecordStatChangeStep(
            Parts{part}, [part, value] { part->temperature = value; }, newStep);
    }

    Part* ActiveAt(std::size_t index) const { return ActiveParts().at(index); }
    // Each stage as its id and the grid places of its parts.
    std::vector<std::pair<int, std::vector<UndoManager::GridReference>>> Stages() const {
        // Parts are given as grid type and index, not as pointers, so a result from before a
        // delete can be compared with one after its undo.
        std::vector<std::pair<int, std::vector<UndoManager::GridReference>>> found;
        for (const Staging::StagePtr& stage : staging->stages)
            found.emplace_back(stage->stageId, staging->GetStagePartReferences(*stage));
        return found;
    }
    // The whole design as text: both grids' saves and the stages.
    std::string Design() const {
        // Compares the content and order of the saves, not object identity, so parts re-created by
        // an undo can still match the originals.
        std::string text = JsonFiles::ToJson(PartSave::CreateSaves(ActiveParts())) + "|" +
                           JsonFiles::ToJson(PartSave::CreateSaves(InactiveParts()));
        for (const auto& [id, places] : Stages()) {
            text += "|" + std::to_string(id) + ":";
            for (const auto& [type, index] : places)
                text += std::to_string(static_cast<int>(type)) + "/" + std::to_string(index) + ",";
        }
        return text;
    }
    std::vector<std::string> StepNames() const {
        std::vector<std::string> names;
        for (const UndoManager::Step& step : undo->steps) names.push_back(step.name);
        return names;
    }

    InteriorView* view = nullptr;
    UndoManager* undo = nullptr;
    std::vector<std::string> errors;
};

TEST_F(UndoHistory, TheThirtyFirstStepDropsTheOldestAndUndoingAllStopsAfterIt) {
    // Ids run from 0 to 30, so the step that adds stage 0 is pushed out at the limit of 30. The
    // rest sit at indexes 0 to 29, and 30 undos lead from 29 to -1, which means that no step is
    // applied.
    for (int i = 0; i < 31; ++i) AddStage(i, {});
    ASSERT_EQ(undo->steps.size(), 30u);
    EXPECT_EQ(undo->currentIndex, 29);
    for (int i = 0; i < 30; ++i) undo->UndoStep();
    EXPECT_EQ(undo->currentIndex, -1);
    EXPECT_EQ(Stages(), (decltype(Stages()){{0, {}}})) << "the dropped step's stage stays";
    undo->UndoStep();
    EXPECT_EQ(staging->stages.size(), 1u);
    for (int i = 0; i < 30; ++i) undo->RedoStep();
    EXPECT_EQ(staging->stages.size(), 31u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(UndoHistory, AnEmptyStepGoesWhenTheNextOpensAndANewStepEndsTheRedoSteps) {
    AddStage(1, {});
    // Nothing is recorded in this step, so opening the next one removes it and the two stage steps
    // end up side by side at indexes 0 and 1.
    undo->CreateNewStep("left empty");
    AddStage(2, {});
    EXPECT_EQ(StepNames(), (std::vector<std::string>{"Add Stage", "Add Stage"}));
    EXPECT_EQ(undo->currentIndex, 1);

    undo->UndoStep();
    // The undo moved the index back to 0, so the new step takes the place of the undone one at
    // index 1, and stage 2 can no longer be redone.
    undo->CreateNewStep("Take from pick");
    EXPECT_EQ(StepNames(), (std::vector<std::string>{"Add Stage", "Take from pick"}));
    undo->RedoStep();  // nothing after the new step
    EXPECT_EQ(Stages(), (decltype(Stages()){{1, {}}}));
}

TEST_F(UndoHistory, NothingToUndoOrRedoLeavesTheSelection) {
    Part* part = Place({2, 2});
    undo->Clear();
    selector->Select({part});
    int changes = 0;
    // Set after the selection is made, so the count covers what follows: an undo with an empty
    // history, a placement, and a redo with no step ahead.
    selector->onSelectedChange = [&changes] { ++changes; };
    undo->UndoStep();
    Place({6, 2});
    undo->RedoStep();
    EXPECT_TRUE(selector->IsSelected(part));
    EXPECT_EQ(changes, 0);
    undo->UndoStep();
    EXPECT_FALSE(selector->IsSelected(part)) << "a real undo deselects";
    EXPECT_EQ(ActiveParts(), (Parts{part}));
}

TEST_F(UndoHistory, RemovedPartsComeBackAtTheirIndexesAndStagePlaces) {
    Parts tanks;
    for (int i = 0; i < 7; ++i) tanks.push_back(Place({2.0f * static_cast<float>(i), 0}));
    // The parts are listed out of grid order and tank 2 sits in both stages, so undo has to
    // restore the order within a stage and more than one place for a part.
    AddStage(1, {tanks[5], tanks[0], tanks[2]});
    AddStage(2, {tanks[2]});
    const auto stages = Stages();
    const std::string before = Design();

    // The survivors close up after the removal: tanks 3 and 4 move to indexes 2 and 3, and tank 6
    // to index 4. Undo has to shift them back.
    Delete({tanks[5], tanks[2]});
    EXPECT_EQ(ActiveParts(), (Parts{tanks[0], tanks[1], tanks[3], tanks[4], tanks[6]}));
    EXPECT_EQ(staging->stages[0]->parts, (Parts{tanks[0]}));
    EXPECT_TRUE(staging->stages[1]->parts.empty());

    undo->UndoStep();
    ASSERT_EQ(ActiveParts().size(), 7u);
    for (std::size_t i : {0u, 1u, 3u, 4u, 6u})
        EXPECT_EQ(ActiveAt(i), tanks[i]) << "shifted back, index " << i;
    EXPECT_NE(ActiveAt(2), tanks[2]) << "re-created from its save";
    // Positions identify the new parts: tank i was placed at x = 2i, so index 2 gives 4 and index
    // 5 gives 10.
    EXPECT_EQ(ActiveAt(2)->Position(), (Vector2{4, 0}));
    EXPECT_EQ(ActiveAt(5)->Position(), (Vector2{10, 0}));
    EXPECT_EQ(Stages(), stages);
    EXPECT_EQ(Design(), before);

    undo->RedoStep();
    EXPECT_EQ(ActiveParts().size(), 5u);
    EXPECT_EQ(staging->stages[0]->parts, (Parts{tanks[0]}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(UndoHistory, ASliderDragIsOnePairAndTouchingAnotherPartCommitsIt) {
    Part* first = Place({0, 0});
    Part* second = Place({4, 0});
    SetTemperature(first, 10, true);  // touch start
    SetTemperature(first, 20, false);
    SetTemperature(first, 30, false);
    EXPECT_EQ(first->temperature, 30);
    // While the drag runs, the step holds just the removal with the old state. The addition is
    // held back because its value can still change.
    ASSERT_EQ(undo->steps.back().actions.size(), 1u) << "the state after it waits";

    SetTemperature(second, 50, true);
    ASSERT_EQ(undo->steps.size(), 4u);
    EXPECT_EQ(StepNames().at(2), "Stat change");
    const auto& pair = undo->steps[2].actions;
    ASSERT_EQ(pair.size(), 2u);
    // A stat change is stored as taking the part out with its old save and putting it back at the
    // same index with its new one, so undoing the pair brings back the old save.
    const auto* removal = dynamic_cast<const UndoManager::AddPart*>(pair[0].get());
    const auto* addition = dynamic_cast<const UndoManager::AddPart*>(pair[1].get());
    ASSERT_TRUE(removal && addition);
    EXPECT_FALSE(removal->add);
    EXPECT_TRUE(addition->add);
    EXPECT_EQ(removal->partIndexes, (std::vector<int>{0}));
    EXPECT_EQ(addition->partIndexes, (std::vector<int>{0}));
    EXPECT_EQ(addition->parts.at(0).temperature, 30) << "the last value of the drag";

    undo->UndoStep();  // commits the second pair first
    // Both tanks start out alike, so the first one's recorded starting temperature is also the
    // expected value for the second.
    EXPECT_EQ(ActiveAt(1)->temperature, removal->parts.at(0).temperature);
    // The undo added the missing half, with temperature 50, before going back; otherwise the later
    // redo would have no state to bring 50 back from.
    ASSERT_EQ(undo->steps[3].actions.size(), 2u);
    undo->UndoStep();
    EXPECT_EQ(ActiveAt(0)->temperature, removal->parts.at(0).temperature);
    undo->RedoStep();
    undo->RedoStep();
    EXPECT_EQ(ActiveAt(0)->temperature, 30);
    EXPECT_EQ(ActiveAt(1)->temperature, 50);
}

TEST_F(UndoHistory, ModulesOfOnePartRecordThatPartOnce) {
    Part* first = Place({0, 0});
    Part* second = Place({4, 0});
    int runs = 0;
    // Three modules but two parts: second, first, second. The repeat is dropped, which leaves
    // indexes 1 and 0, and the change runs once for the whole call, not once per module.
    undo->RecordStatChangeStep(
        std::vector<OrientationModule*>{second->orientation.Get(), first->orientation.Get(),
                                        second->orientation.Get()},
        [&runs] { ++runs; }, true);
    EXPECT_EQ(runs, 1);
    const auto* removal = dynamic_cast<const UndoManager::AddPart*>(undo->steps.back().actions.at(0).get());
    ASSERT_TRUE(removal);
    EXPECT_EQ(removal->partIndexes, (std::vector<int>{1, 0})) << "first-seen order, no repeat";
}

// Fails when applied, like a record of a grid that the scene lost.
class FailingAction final : public UndoManager::ActionBase {
public:
    void Apply(bool) override { throw std::runtime_error("broken"); }
};

TEST_F(UndoHistory, BadRecordsAreDroppedAndAFailingStepLeavesTheHistoryUsable) {
    struct Case {
        const char* name;
        std::function<void(UndoHistory&)> act;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"with no step",
         [](UndoHistory& t) { t.staging->InsertStage(std::make_shared<Stage>(9, Parts{}), true, -1); },
         "No undo step"},
        {"after an undo",
         [](UndoHistory& t) {
             t.AddStage(1, {});
             // Afterwards the index is -1 while the undone step stays in the list for redo, so
             // there is a step but none open to take a record.
             t.undo->UndoStep();
             t.staging->InsertStage(std::make_shared<Stage>(9, Parts{}), true, -1);
         },
         "No undo step"},
        {"during an undo",
         [](UndoHistory& t) {
             t.undo->CreateNewStep("Add Stage");
             // Applying this inserts a stage recorded, as a careless caller would.
             class Recording final : public UndoManager::ActionBase {
             public:
                 explicit Recording(Staging* s) : staging(s) {}
                 void Apply(bool) override {
                     // Runs inside UndoStep, when new records are refused, so the insertion logs
                     // the error instead of joining the history being undone.
                     staging->InsertStage(std::make_shared<Stage>(9, Parts{}), true, -1);
                 }
                 Staging* staging;
             };
             t.undo->RecordAction(std::make_shared<Recording>(t.staging));
             t.undo->UndoStep();
         },
         "Mid undo"},
        {"a failing action",
         [](UndoHistory& t) {
             t.undo->CreateNewStep("broken");
             t.undo->RecordAction(std::make_shared<FailingAction>());
             // The exception does not reach the test: the undo catches it and logs it with the
             // step's name and the exception's text.
             t.undo->UndoStep();
         },
         "UndoManager: 'broken' failed: broken"},
        {"an unknown grid",
         [](UndoHistory& t) {
             t.undo->CreateNewStep("odd");
             // Both lists are empty, yet the undo still fails, because the grid is looked up even
             // with no parts to handle.
             t.undo->RecordAction(std::make_shared<UndoManager::AddPart>(
                 std::vector<PartSave>{}, std::vector<int>{}, true, static_cast<GridType>(7),
                 std::vector<UndoManager::AddPart::StageFix>{}));
             t.undo->UndoStep();
         },
         "UndoManager: 'odd' failed: UndoManager: unknown grid type 7"},
        {"an index past the grid's end",
         [](UndoHistory& t) {
             t.undo->CreateNewStep("odd");
             // Recorded as an addition, so undoing it means taking away the part at index 4, where
             // the grid has none.
             t.undo->RecordAction(std::make_shared<UndoManager::AddPart>(
                 std::vector<PartSave>{PartSave{}}, std::vector<int>{4}, true, GridType::ActiveGrid,
                 std::vector<UndoManager::AddPart::StageFix>{}));
             t.undo->UndoStep();
         },
         "UndoManager: no part at index 4 of grid 'Active Grid'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        undo->Clear();
        staging->ClearStages(false);
        errors.clear();
        c.act(*this);
        EXPECT_EQ(errors, (std::vector<std::string>{c.error}));
        // The flag has to drop even when an action throws, or later records would be refused as
        // made in the middle of an undo.
        EXPECT_FALSE(undo->applying);
        EXPECT_LE(staging->stages.size(), 1u) << "the bad record left nothing to undo";

        // Still usable: a new step records and undoes.
        errors.clear();
        staging->ClearStages(false);
        AddStage(5, {});
        undo->UndoStep();
        EXPECT_TRUE(staging->stages.empty());
        EXPECT_TRUE(errors.empty());
    }
}

TEST_F(UndoHistory, ModeSwitchesUndoAndRedo) {
    undo->RecordOtherStep(Other::OpenStaging);
    menus->stagingMode.SetValue(true);
    undo->UndoStep();
    EXPECT_FALSE(menus->stagingMode.Value());
    undo->RedoStep();
    EXPECT_TRUE(menus->stagingMode.Value());

    // The opposite record: undoing a close opens staging again. That undo also leaves this step
    // ahead of the current index, where the next new step drops it.
    undo->RecordOtherStep(Other::CloseStaging);
    menus->stagingMode.SetValue(false);
    undo->UndoStep();
    EXPECT_TRUE(menus->stagingMode.Value());

    // ToggleInteriorView records its own step, unlike the staging switch above. The list below has
    // no CloseStaging because that step was undone when the first toggle came.
    view->ToggleInteriorView();
    EXPECT_TRUE(view->interiorView.Value());
    view->ToggleInteriorView();
    EXPECT_EQ(StepNames(),
              (std::vector<std::string>{"OpenStaging", "EnableInteriorView", "DisableInteriorView"}));
    undo->UndoStep();
    EXPECT_TRUE(view->interiorView.Value());
    undo->UndoStep();
    EXPECT_FALSE(view->interiorView.Value());
    EXPECT_TRUE(errors.empty());
}

TEST_F(UndoHistory, TheButtonsShowWhatCanBeUndoneAndRedone) {
    Button& undoButton = *undo->undoButton;
    engine::SceneObject& redo = *undo->redoButton->sceneObject();
    // The buttons show that they have nothing to do in different ways: undo stays visible but
    // faded, redo is switched off.
    EXPECT_EQ(Alpha(undoButton), Button::kDisabledAlpha);
    EXPECT_FALSE(redo.activeSelf());

    Place({0, 0});
    Place({4, 0});
    EXPECT_EQ(Alpha(undoButton), 1.0f);
    EXPECT_FALSE(redo.activeSelf());
    undo->UndoStep();
    EXPECT_EQ(Alpha(undoButton), 1.0f);
    EXPECT_TRUE(redo.activeSelf());
    undo->UndoStep();
    EXPECT_EQ(Alpha(undoButton), Button::kDisabledAlpha);
    undo->RedoStep();
    EXPECT_TRUE(redo.activeSelf());
    undo->RedoStep();
    EXPECT_EQ(Alpha(undoButton), 1.0f);
    EXPECT_FALSE(redo.activeSelf());
    undo->UndoStep();
    undo->Clear();
    EXPECT_EQ(Alpha(undoButton), Button::kDisabledAlpha);
    EXPECT_FALSE(redo.activeSelf());
}

TEST_F(UndoHistory, ARandomSessionUndoneWholeAndRedoneWhole) {
    for (unsigned seed : {1u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        undo->Clear();
        staging->ClearStages(false);
        grid->activeGrid->DestroyParts();
        grid->inactiveGrid->DestroyParts();
        driver.Step();
        // These three tanks are the baseline and stay out of the history (the false argument), so
        // undoing the whole session must come back to them.
        for (int i = 0; i < 3; ++i)
            grid->AddParts(true, true, false, {Tank({3.0f * static_cast<float>(i), 0})});
        const std::string start = Design();

        // Fixed seeds make a failure repeatable with the same standard library; the distributions
        // may draw other numbers with another one.
        std::mt19937 random(seed);
        auto pick = [&random](const Parts& parts) {
            return parts.at(std::uniform_int_distribution<std::size_t>(0, parts.size() - 1)(random));
        };
        // 29 operations fit the limit of 30 steps as long as an operation opens one step. If the
        // oldest were dropped, undoing could not reach the start.
        for (int op = 0; op < 29; ++op) {
            const Parts parts = ActiveParts();
            // With no parts left a placement is forced: pick on an empty list would compute size()
            // - 1 on an unsigned zero and get a huge upper bound.
            switch (parts.empty() ? 0 : std::uniform_int_distribution<int>(0, 5)(random)) {
                case 0:
                    Place({static_cast<float>(std::uniform_int_distribution<int>(0, 12)(random)) * 0.5f,
                           static_cast<float>(std::uniform_int_distribution<int>(0, 4)(random))});
                    break;
                case 1:
                    Delete({pick(parts)});
                    break;
                case 2:
                    selector->DeselectAll();
                    selector->Select({pick(parts)});
                    grid->ApplyOrientationChange_BuildGrid(Orientation(1, 1, 90), {0.5f, 0.5f});
                    break;
                case 3:
                    AddStage(op, {pick(parts)});
                    break;
                case 4:
                    if (staging->stages.empty())
                        AddStage(op, {});
                    else
                        staging->stages.back()->TogglePart(pick(parts), true);
                    break;
                default:
                    SetTemperature(pick(parts), static_cast<float>(op), true);
                    // Continues without a new step, possibly on another part than the one just
                    // touched. With op = 4 the two values are 4 and 4.5.
                    SetTemperature(parts.front(), static_cast<float>(op) + 0.5f, false);
                    break;
            }
        }
        const std::string end = Design();
        // Without a difference the checks below would pass even if undo and redo did nothing.
        ASSERT_NE(end, start);
        while (undo->currentIndex >= 0) undo->UndoStep();
        EXPECT_EQ(Design(), start);
        while (undo->currentIndex < static_cast<int>(undo->steps.size()) - 1) undo->RedoStep();
        EXPECT_EQ(Design(), end);
        // The streamed text is evaluated when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
}

}  // namespace
}  // namespace Tavo
