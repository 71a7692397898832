// The build state over a build scene with its grids, staging, interior view and a world open in a fresh
// data folder: blueprints made from the build and loaded into it, clearing, camera framing and the
// world's persistent build.
#include "src/builds/BuildState.h"

#include "src/app/Base.h"
#include "src/career/AstronautManager.h"
#include "src/career/CareerManager.h"
#include "src/builds/BlueprintsMenu.h"
#include "src/builds/BuildCamera.h"
#include "src/builds/BuildGrid.h"
#include "src/builds/BuildMenus.h"
#include "src/builds/BuildSelector.h"
#include "src/builds/HoldGrid.h"
#include "src/builds/PartGrid.h"
#include "src/foundation/io/FilePath.h"
#include "src/foundation/io/FolderPath.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/foundation/logging/StringLog.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/rendering/InteriorView.h"
#include "src/ui/widgets/MsgDrawer.h"
#include "src/world/saves/Blueprint.h"
#include "src/world/scene/BuildFeatureFlags.h"
#include "src/world/scene/CrewModule.h"
#include "src/world/staging/Stage.h"
#include "src/world/staging/Staging.h"
#include "src/world_base/WorldEntryManager.h"
#include "src/world_base/WorldReference.h"
#include "src/world_base/WorldSettings.h"
#include "src/world/saves/SavingCache.h"
#include "tests/builds/BuildGridScene.h"
#include "tests/builds/RecordingUndoManager.h"
#include "tests/foundation/io/LogCounter.h"
#include "tests/engine/device/ScopedDataFolder.h"

#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/templates/TemplateLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;
using GridType = UndoManager::GridType;
using Parts = std::vector<Part*>;
using Record = testing::RecordingUndoManager::PartRecord;

// As a blueprint's centre this stands for a design that has no centre line, so loading doesn't
// shift it sideways: the first case below expects the box saved at (3, 5) to stand at (3, 5).
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A unit box standing on its origin.
constexpr const char* kBox = R"({"components": [
    {"type": "VariablesModule"},
    {"type": "OrientationModule"},
    {"type": "Part", "fields": {"mass": "1", "orientation": "", "variablesModule": ""}},
    {"type": "CustomPolygon", "fields": {"polygonVertices": [[0, 0], [1, 0], [1, 1], [0, 1]]}}]})";

// Career mode with every part but the "Locked Box" unlocked.
class LockedBoxCareer : public CareerManager {
public:
    // Decides by the scene object's name, so it depends on SetUp naming each template after its
    // part and on the created parts keeping that name.
    bool HasPart(const Part& part) const override { return part.sceneObject()->name() != "Locked Box"; }
};

// The toast, keeping what it is told.
class ToastLog : public MsgDrawer {
public:
    // In the order told, as owned copies: the views passed to Log need not outlive the call.
    std::vector<std::string> toasts;
    void Log(std::string_view message) override { toasts.emplace_back(message); }
};

// Holds one build scene with its world for each test. Loads and clears go through the real
// BuildState, and the checks read the grids, the staging and the camera rather than what the calls
// return.
class BuildStateTest : public testing::BuildGridScene {
protected:
    // The world comes first, then the components on the build scene with their references, then
    // the two part templates; Start() comes last, so whatever starts finds its references and
    // parts in place. A fatal assertion in here ends SetUp early, and the test body is then not
    // run.
    void SetUp() override {
        worldObject = engine::SceneObject::Create("World Base");
        auto* world = worldObject->AddComponent<WorldEntryManager>();
        world->paths = std::make_shared<WorldReference>("Fixture");
        world->settings = std::make_shared<WorldSettings>();
        world->insideWorld.SetValue(true);
        Base::worldBase = world;
        worldObject->AddComponent<SavingCache>();

        // Called from SetUp and not from a constructor, so the virtual call reaches the override
        // in BuildStateFlow and that fixture gets its own history.
        AddUndoManager(*buildScene);
        view = buildScene->AddComponent<InteriorView>();
        state = buildScene->AddComponent<BuildState>();
        state->buildCamera = rig->buildCamera;
        state->buildMenus = menus;
        state->buildGrid = grid;
        state->selector = selector;

        // Both names get the same template, so a locked box differs from a plain one in nothing
        // but its name, and outlines and positions can be compared between them.
        Base::partsLoader->partVariants.clear();
        for (const char* name : {"Box", "Locked Box"}) {
            engine::SceneObject* root = engine::TemplateLoader::LoadText(kBox, name, name);
            ASSERT_NE(root, nullptr) << name;
            Base::partsLoader->parts[name] = root->GetComponent<Part>();
        }
        Start();
    }
    // These statics outlive the test. Left set, the next test would start with this one's career,
    // which locks a part, or with a pointer to a world already destroyed.
    void TearDown() override {
        CareerManager::main = nullptr;
        engine::DestroyImmediate(worldObject);
        Base::worldBase = nullptr;
    }

    // A history that keeps what it is given; the flow below takes the real one.
    virtual void AddUndoManager(engine::SceneObject& scene) {
        undo = scene.AddComponent<testing::RecordingUndoManager>();
    }

    // Follows Base::worldBase, so it holds from SetUp until TearDown clears that pointer.
    static const WorldReference& world() { return *Base::worldBase->paths; }
    // Sets the name and position alone; the other fields of the record keep their defaults.
    static PartSave Save(const char* name, Vector2 position) {
        PartSave save;
        save.name = name;
        save.position = position;
        return save;
    }
    // Boxes in a row, far enough apart not to overlap, at y 2.
    static Blueprint Row(const std::vector<const char*>& names, std::vector<StageSave> stages = {}) {
        std::vector<PartSave> parts;
        for (std::size_t i = 0; i < names.size(); ++i) parts.push_back(Save(names[i], {2.0f + 3.0f * i, 2}));
        return Blueprint(std::move(parts), std::move(stages), 10, 0, true);
    }
    // Takes its blueprint by value because LoadBlueprint writes the offset into the record it is
    // given; a test can then load the same design twice. By default nothing goes into the history,
    // so a test can set up a build and still find the undo record empty.
    void Load(Blueprint blueprint, bool centerInArea = false, bool recordUndo = false) {
        state->LoadBlueprint(blueprint, log, centerInArea, recordUndo, {0, 0}, nullptr);
    }

    // Gives the stages in order, each with its parts in order, so comparing the result checks both
    // orders. The pointers belong to the current build: read them again after a clear, a load or
    // an undo.
    std::vector<Parts> StageParts() const {
        std::vector<Parts> stages;
        for (const Staging::StagePtr& stage : menus->staging->stages) stages.push_back(stage->parts);
        return stages;
    }
    Vector2 CameraPosition() const { return rig->cameraManager->position.Value(); }
    float CameraDistance() const { return rig->cameraManager->distance.Value(); }

    engine::testing::ScopedDataFolder data;
    engine::SceneObject* worldObject = nullptr;
    // Stays null in BuildStateFlow, whose override fills history instead.
    testing::RecordingUndoManager* undo = nullptr;
    InteriorView* view = nullptr;
    BuildState* state = nullptr;
    // Collects over the whole test, so one check for an empty text at the end covers all the loads
    // before it.
    StringLog log;
};

TEST_F(BuildStateTest, ADesignLandsOnThisCentreLineWithItsOffsetAddedOnce) {
    struct Case {
        const char* name;
        float center;
        Vector2 offset;
        Vector2 expected;  // where the box saved at (3, 5) stands
    };
    // The box stands at its saved position plus the offset, plus 10 minus the design's centre in x
    // when it has one. For the last case that is 3 + (10 - 4) = 9 and 5 + 1 = 6.
    const Case cases[] = {
        {"no centre line", kNaN, {0, 0}, {3, 5}},
        {"built on this one", 10, {0, 0}, {3, 5}},
        {"built 6 left of it", 4, {0, 0}, {9, 5}},
        {"offset", kNaN, {1, 0}, {4, 5}},
        {"offset and another centre line", 4, {0, 1}, {9, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, since the load changes the positions in the record.
        Blueprint blueprint({Save("Box", {3, 5})}, {}, c.center, 0, true);
        blueprint.offset = c.offset;
        state->LoadBlueprint(blueprint, log, false, false, {0, 0}, nullptr);
        ASSERT_EQ(ActiveParts().size(), 1u) << "the last load replaced the build";
        Part* box = ActiveParts()[0];
        EXPECT_EQ(box->Position(), c.expected);
        // The record takes the offset but not the shift between centre lines: in the last case it
        // holds (3, 6) while the box stands at (9, 6).
        EXPECT_EQ(blueprint.parts[0].position, Vector2(3, 5) + c.offset) << "the record took the offset";

        // The snapping cache follows the move.
        ASSERT_EQ(grid->buildColliders.size(), 1u);
        const auto& pieces = grid->buildColliders[0]->convexPieces;
        ASSERT_TRUE(pieces && !pieces->empty());
        // Starts at infinity so that the first vertex replaces it. The outline's left edge runs
        // through the box's origin, so the smallest x of the collider must equal the box's own x;
        // a collider cached before the move would still give the old one.
        float minX = std::numeric_limits<float>::infinity();
        for (const ConvexPolygon& piece : *pieces)
            for (Vector2 vertex : piece.vertices()) minX = std::min(minX, vertex.x);
        EXPECT_NEAR(minX, c.expected.x, 1e-4f);
    }
    EXPECT_EQ(log.Text(), "");
}

TEST_F(BuildStateTest, LockedPartsGoInactiveWithTheMessageAndKeepTheirStagePlaces) {
    engine::SceneObject::Create("Career")->AddComponent<LockedBoxCareer>();
    // The first stage lists a later part before an earlier one, and the second has the id 4, so a
    // load that sorted the parts or renumbered the stages would show.
    Load(Row({"Box", "Locked Box", "Box"}, {{1, {2, 1}}, {4, {0}}}));
    ASSERT_EQ(ActiveParts().size(), 2u);
    ASSERT_EQ(InactiveParts().size(), 1u);
    Part* first = ActiveParts()[0];
    Part* locked = InactiveParts()[0];
    // Third in the blueprint but second on the active grid, as the locked box between them went to
    // the other one. Grid indexes and blueprint indexes differ from here on.
    Part* third = ActiveParts()[1];
    EXPECT_EQ(locked->sceneObject()->name(), "Locked Box");
    EXPECT_EQ(first->Position(), Vector2(2, 2));
    EXPECT_EQ(third->Position(), Vector2(8, 2));
    EXPECT_EQ(log.Text(), "Not all parts are unlocked\n\nDisabled not owned parts\n") << "one message";
    // Blueprint indexes {2, 1} become the third box and the locked one, in that order: a stage can
    // hold parts of both grids.
    EXPECT_EQ(StageParts(), (std::vector<Parts>{{third, locked}, {first}}));
    EXPECT_EQ(menus->staging->stages[1]->stageId, 4);

    // Saved again, only the active grid counts: its parts, and the stage places that point into them.
    const Blueprint saved = state->GetBlueprint(false);
    ASSERT_EQ(saved.parts.size(), 2u);
    // The indexes are counted anew on the active grid. The third box, 2 in the loaded blueprint,
    // is now 1, and the locked box drops out of its stage, so {2, 1} is saved as {1}; the id 4
    // stays.
    EXPECT_EQ(saved.stages, (std::vector<StageSave>{{1, {1}}, {4, {0}}}));
}

TEST_F(BuildStateTest, TheBlueprintTakesTheViewAndTheInactivePartsAreGoneOnTheNextVisit) {
    engine::SceneObject::Create("Career")->AddComponent<LockedBoxCareer>();
    Load(Row({"Box", "Locked Box"}, {{1, {0, 1}}}));
    ASSERT_EQ(InactiveParts().size(), 1u);
    // Both view settings are moved off the values the row was loaded with, so the blueprint can
    // have got them from the scene alone.
    rig->orientation->SetOrientation(-90, false);
    view->interiorView.SetValue(false);

    // The argument chooses between a design turned upright, with rotation 0, and one that keeps
    // the rotation of the view.
    const Blueprint upright = state->GetBlueprint(true);
    EXPECT_EQ(upright.rotation, 0);
    const Blueprint blueprint = state->GetBlueprint(false);
    EXPECT_EQ(blueprint.rotation, -90);
    EXPECT_FALSE(blueprint.interiorView);
    EXPECT_EQ(blueprint.center, 10);

    // Left for another scene and back: the cached build is loaded as it was, without the locked box.
    state->UpdatePersistent(false);
    // Has to follow UpdatePersistent, which takes the build as it stands; the other way round
    // there would be nothing left to bring back.
    state->Clear(false);
    // Rotation and interior view are set to the opposite of what was stored, so the checks below
    // pass only if LoadPersistent restores them.
    rig->orientation->SetOrientation(0, false);
    view->interiorView.SetValue(true);
    state->LoadPersistent();
    ASSERT_EQ(ActiveParts().size(), 1u);
    EXPECT_TRUE(InactiveParts().empty());
    // The stage held both boxes. It comes back with the active one alone, because the locked box
    // was not part of the stored build.
    EXPECT_EQ(StageParts(), (std::vector<Parts>{{ActiveParts()[0]}}));
    EXPECT_EQ(rig->orientation->rotation, -90);
    EXPECT_FALSE(view->interiorView.Value());
    EXPECT_TRUE(undo->actions.empty()) << "restoring is not a step of the history";
}

TEST_F(BuildStateTest, ClearingRecordsEveryPartAtItsGridIndexAfterTheStages) {
    engine::SceneObject::Create("Career")->AddComponent<LockedBoxCareer>();
    Load(Row({"Box", "Locked Box", "Box"}, {{1, {0, 1}}, {2, {2}}}));
    // Gives Clear a selection to drop, which the last check on the selector needs to mean
    // anything.
    selector->Select({ActiveParts()[0]});
    // The load recorded nothing, so the actions counted below all come from Clear.
    ASSERT_TRUE(undo->actions.empty());

    state->Clear(true);
    EXPECT_EQ(undo->steps, std::vector<std::string>{"Clear"});
    // One record for each grid, with indexes into that grid: the boxes at 0 and 2 of the row are 0
    // and 1 on the active grid, and the locked box is 0 on the inactive one.
    EXPECT_EQ(undo->PartRecords(), (std::vector<Record>{{GridType::ActiveGrid, {0, 1}, false},
                                                        {GridType::InactiveGrid, {0}, false}}));
    // Two stages and one part record for each of the two grids.
    ASSERT_EQ(undo->actions.size(), 4u);
    for (std::size_t i : {0u, 1u})
        EXPECT_NE(dynamic_cast<const UndoManager::AddStage*>(undo->actions[i].get()), nullptr)
            << "the stages go first, so an undo brings the parts back before the stages that hold them";
    EXPECT_TRUE(ActiveParts().empty());
    EXPECT_TRUE(InactiveParts().empty());
    EXPECT_TRUE(menus->staging->stages.empty());
    EXPECT_TRUE(selector->GetSelectedParts().empty());

    // An empty build records no part action.
    undo->actions.clear();
    // With both grids empty no part record is made at all, not even one with an empty list of
    // indexes.
    state->Clear(true);
    EXPECT_TRUE(undo->PartRecords().empty());
}

TEST_F(BuildStateTest, ClearingEmptiesTheSeatsOnBothGrids) {
    // Turns the disabling flag off for as long as this object lives, so the crew code runs in this
    // test and the flag goes back when the test ends.
    const World::BuildFeatureFlags::ScopedOverride astronautsOn(World::BuildFeatureFlags::DisableAstronauts,
                                                                false);
    auto* roster = engine::SceneObject::Create("Roster")->AddComponent<AstronautManager>();
    // The seats below are given out by name, so the roster needs an entry under each of those
    // names first.
    for (const char* name : {"Ada", "Bo"})
        roster->state.astronauts.push_back(std::make_shared<Astronauts::Data>(Astronauts::Data{name, true}));
    engine::SceneObject::Create("Career")->AddComponent<LockedBoxCareer>();
    Load(Row({"Box", "Locked Box"}));
    std::vector<CrewModule*> modules;
    for (Part* part : {ActiveParts()[0], InactiveParts()[0]}) {
        // The box template has no crew module, so each loaded part gets one here. Its seat has to
        // exist before Initialize() runs and before an astronaut is put into it.
        auto* crew = part->sceneObject()->AddComponent<CrewModule>();
        crew->seats.resize(1);
        crew->Initialize();
        modules.push_back(crew);
    }
    modules[0]->SetAstronaut(modules[0]->seats[0], "Ada", 1.0, 0.0f);
    modules[1]->SetAstronaut(modules[1]->seats[0], "Bo", 1.0, 0.0f);
    // Shows that both seats were really taken; without this the roster would be empty after the
    // clear even if Clear did nothing about seats.
    ASSERT_EQ(roster->crew_Build.size(), 2u);

    // Records no history, and must still free the crew, including the astronaut seated in a part
    // on the inactive grid.
    state->Clear(false);
    EXPECT_TRUE(roster->crew_Build.empty()) << "both astronauts are free for another build";
}

TEST_F(BuildStateTest, TheCameraFramesThePartsOrTheAreasDefaultView) {
    // With no parts there is nothing to frame, so the camera goes to the area's own view: x 10 is
    // the middle of its width.
    state->CenterCameraOnParts({});
    EXPECT_EQ(CameraPosition(), Vector2(10, 65));
    EXPECT_EQ(CameraDistance(), 20);

    // Two boxes from (2, 2) to (6, 3): centred, and far enough back that their width takes its share of the
    // view's (1.8 times their height would be inside the zoom floor and show them wider than the screen).
    Load(Blueprint({Save("Box", {2, 2}), Save("Box", {5, 2})}, {}, 10, 0, true));
    EXPECT_EQ(CameraPosition(), Vector2(4, 2.5f));
    // The screen's shape turns the height of the view into its width, so the expected distance
    // holds for whatever size the test camera has.
    const float aspect = float(rig->camera->pixelWidth()) / float(rig->camera->pixelHeight());
    // The view is 2 * tan(30 degrees) * distance high, for a vertical field of view of 60 degrees,
    // and aspect times that wide. The boxes are 4 wide, so 4 divided by this is the share they
    // take.
    const float viewWidth = 2.0f * std::tan(30.0f * 3.14159265f / 180.0f) * CameraDistance() * aspect;
    EXPECT_NEAR(4.0f / viewWidth, BuildCamera::kFramedWidthShare, 0.01f);
    EXPECT_GE(CameraDistance(), rig->buildCamera->minCameraDistance);

    // A tower of ten boxes, (2, 2) to (3, 12): 1.8 times its height.
    std::vector<PartSave> tower;
    // Each box is 1 high and stands on the one before, so ten of them reach from y 2 to y 12. The
    // height of 10 decides here, not the width of 1: 1.8 * 10 = 18.
    for (int i = 0; i < 10; ++i) tower.push_back(Save("Box", {2, 2.0f + float(i)}));
    Load(Blueprint(tower, {}, 10, 0, true));
    EXPECT_EQ(CameraPosition(), Vector2(2.5f, 7));
    EXPECT_FLOAT_EQ(CameraDistance(), 18.0f);

    // Parts without an outline have no bounds: the default view.
    Base::partsLoader->parts.clear();
    Load(Blueprint({Save("Gone", {2, 2})}, {}, 10, 0, true));
    ASSERT_EQ(ActiveParts().size(), 1u) << "a stand-in keeps the part";
    EXPECT_EQ(CameraPosition(), Vector2(10, 65));
    EXPECT_EQ(CameraDistance(), 20);

    // Without limits the area has no middle, and the default view becomes the origin at the same
    // distance. The size is worked out again before the camera asks for it.
    rig->cheats->settings.infiniteBuildArea = true;
    rig->grid->UpdateBuildSpaceSize();
    state->CenterCameraOnParts({});
    EXPECT_EQ(CameraPosition(), Vector2(0, 0));
    EXPECT_EQ(CameraDistance(), 20);
}

TEST_F(BuildStateTest, ASharedDesignOpensCentredAndASavedOneWhereItWasBuilt) {
    const Blueprint design({Save("Box", {2, 2}), Save("Box", {3, 3})}, {}, 10, 0, true);
    Load(design, true);
    ASSERT_EQ(ActiveParts().size(), 2u);
    // Bounds (2, 2) to (4, 4), centred on the middle of the 20 by 100 area.
    EXPECT_EQ(ActiveParts()[0]->Position(), Vector2(9, 49));
    EXPECT_EQ(ActiveParts()[1]->Position(), Vector2(10, 50));
    EXPECT_EQ(CameraPosition(), Vector2(10, 50));

    // The same design once more, unchanged by the first load because Load works on a copy. Without
    // centring the boxes stand where they were saved.
    Load(design, false);
    EXPECT_EQ(ActiveParts()[0]->Position(), Vector2(2, 2));
}

TEST_F(BuildStateTest, AnUnreadableBuildIsMovedAsideWholeBeforeTheNextSave) {
    auto* toast = engine::SceneObject::Create("Toast")->AddComponent<ToastLog>();
    const FolderPath persistent = world().buildPersistentPath;
    // Broken on disk before the first load, so LoadPersistent meets it as a new visit would.
    persistent.CreateFolder().GetFile(Blueprint::kBlueprintFile).WriteText("{ broken");
    testing::LogCounter quiet;

    // A build that can't be read leaves an empty grid, the default view and a single toast.
    state->LoadPersistent();
    EXPECT_TRUE(ActiveParts().empty());
    EXPECT_EQ(CameraPosition(), Vector2(10, 65));
    ASSERT_EQ(toast->toasts.size(), 1u);
    const std::string& text = toast->toasts[0];
    EXPECT_NE(text.find("Could not load blueprint from " + persistent.ToString()), std::string::npos) << text;
    EXPECT_NE(text.find("BlueprintPersistent_Unreadable_1"), std::string::npos) << "the toast names the copy";

    // The periodic save writes the new build, the broken one kept beside it as it was.
    Load(Row({"Box"}));
    state->UpdatePersistent_NoCache();
    // The save may still be under way when UpdatePersistent_NoCache returns; the files can be read
    // once this has waited for it.
    SavingCache::WaitForSaves();
    // The copy stands beside the persistent folder, under the same name with a numbered ending.
    const FolderPath aside(persistent.ToString() + "_Unreadable_1");
    ASSERT_TRUE(aside.FolderExists());
    EXPECT_EQ(aside.GetFile(Blueprint::kBlueprintFile).ReadText(), "{ broken");
    std::optional<Blueprint> read;
    // The original path now holds the new build, so the broken folder was moved out of the way and
    // not merged with it.
    ASSERT_TRUE(Blueprint::TryLoad(persistent, log, read)) << log.Text();
    EXPECT_EQ(read->parts.size(), 1u);

    // A good build is written over as usual; the next broken one takes the next free name.
    state->UpdatePersistent_NoCache();
    SavingCache::WaitForSaves();
    // One failed load moves the folder aside once. This second save follows a good one, so it
    // overwrites in place and uses up no number.
    EXPECT_FALSE(FolderPath(persistent.ToString() + "_Unreadable_2").FolderExists());
    persistent.GetFile(Blueprint::kBlueprintFile).WriteText("not a blueprint");
    // The load is what finds the build unreadable; the save after it then moves the folder aside.
    // As 1 is taken, the copy gets 2.
    state->LoadPersistent();
    state->UpdatePersistent_NoCache();
    SavingCache::WaitForSaves();
    EXPECT_TRUE(FolderPath(persistent.ToString() + "_Unreadable_2").FolderExists());
    // The first copy still has its own text, so the second was not written over it.
    EXPECT_EQ(
        FolderPath(persistent.ToString() + "_Unreadable_1").GetFile(Blueprint::kBlueprintFile).ReadText(),
        "{ broken");
}

// The whole build flow over the real undo history: build, save, clear, undo, load, the periodic save and
// the next visit.
class BuildStateFlow : public BuildStateTest {
protected:
    void AddUndoManager(engine::SceneObject& scene) override { history = scene.AddComponent<UndoManager>(); }

    // The design as it stands, for comparing builds.
    std::string Design() const { return JsonFiles::ToJson(state->GetBlueprint(false)); }

    UndoManager* history = nullptr;
};

TEST_F(BuildStateFlow, AnUndoneClearPutsBothGridsBackWithTheirStages) {
    engine::SceneObject::Create("Career")->AddComponent<LockedBoxCareer>();
    // Active are the boxes 0 and 2, inactive 1 and 3. Each stage mixes the grids, and the first
    // lists an inactive part before an active one, so an undo that refilled the stages grid by
    // grid would get the order wrong.
    Load(Row({"Box", "Locked Box", "Box", "Locked Box"}, {{1, {3, 0}}, {2, {1, 2}}}));
    // Compares the parts by their saved form, one string for each grid in grid order. That works
    // whether the undo brings back the same objects or makes new ones.
    const auto places = [this] {
        std::vector<std::string> out;
        for (const Parts* parts : {&ActiveParts(), &InactiveParts()})
            out.push_back(JsonFiles::ToJson(PartSave::CreateSaves(*parts)));
        return out;
    };
    const std::vector<std::string> before = places();
    ASSERT_EQ(InactiveParts().size(), 2u);

    state->Clear(true);
    ASSERT_TRUE(ActiveParts().empty());
    ASSERT_TRUE(InactiveParts().empty());
    history->UndoStep();
    EXPECT_EQ(places(), before);
    ASSERT_EQ(InactiveParts().size(), 2u);
    ASSERT_EQ(ActiveParts().size(), 2u);
    // Blueprint indexes {3, 0} are the second inactive and the first active part, {1, 2} the first
    // inactive and the second active one.
    EXPECT_EQ(StageParts(), (std::vector<Parts>{{InactiveParts()[1], ActiveParts()[0]},
                                                {InactiveParts()[0], ActiveParts()[1]}}));
}

TEST_F(BuildStateFlow, SaveClearUndoLoadAndTheNextVisit) {
    // A three-part rocket in two stages, built as the player would: placed, then staged.
    history->CreateNewStep("Place");
    // At x 9.5 a box 1 wide straddles the centre line at 10, and the three stand on each other at
    // y 0, 1 and 2.
    std::vector<Part*> rocket =
        Base::partsLoader
            ->CreateParts({Save("Box", {9.5f, 0}), Save("Box", {9.5f, 1}), Save("Box", {9.5f, 2})}, nullptr,
                          "Parts", PartCreationMode::Allow)
            .first;
    grid->AddParts(true, true, true, rocket);
    history->CreateNewStep("Stages");
    Staging& staging = *menus->staging;
    // An index of -1 puts the stage after those already there, so the stages end up in the order
    // 1, 2.
    staging.InsertStage(std::make_shared<Stage>(1, Parts{rocket[0], rocket[1]}), true, -1);
    staging.InsertStage(std::make_shared<Stage>(2, Parts{rocket[2]}), true, -1);
    rig->orientation->SetOrientation(-90, false);
    view->interiorView.SetValue(false);
    // The grid holds the very parts it was given, in the same order, so the indexes used for the
    // stages match those on the grid.
    ASSERT_EQ(ActiveParts(), rocket);
    // Taken once everything is set up, view included; each later return to the design is measured
    // against this string.
    const std::string built = Design();

    BlueprintsMenu blueprints([this] { return state->GetBlueprint(false); },
                              [this](Blueprint& blueprint, MsgLogger& logger) {
                                  // Loads with the history on, unlike the fixture's Load by
                                  // default, which is what lets the load of "A" be undone further
                                  // down.
                                  state->LoadBlueprint(blueprint, logger, false, true, {0, 0}, nullptr);
                              },
                              [this](Blueprint blueprint) { hold->StartImport(blueprint, nullptr); });
    blueprints.Save("A");
    SavingCache::WaitForSaves();
    ASSERT_TRUE(BlueprintsMenu::GetBlueprintFolder("A").FolderExists());

    // Cleared as one step, and undone: the same parts at the same places, in the same stages.
    const std::size_t stepsBefore = history->steps.size();
    state->Clear(true);
    // Clear opens its own step, and everything it removes goes into that one, so a single undo is
    // enough.
    EXPECT_EQ(history->steps.size(), stepsBefore + 1);
    EXPECT_TRUE(ActiveParts().empty());
    EXPECT_TRUE(staging.stages.empty());
    history->UndoStep();
    EXPECT_EQ(Design(), built);
    ASSERT_EQ(ActiveParts().size(), 3u);
    // Asks the grid for its parts again instead of using rocket, whose pointers were taken before
    // the clear.
    EXPECT_EQ(StageParts(), (std::vector<Parts>{{ActiveParts()[0], ActiveParts()[1]}, {ActiveParts()[2]}}));

    // Changed, then "A" loaded: the design back, in one step that undoes to the change.
    history->CreateNewStep("Place");
    grid->AddParts(
        true, true, true,
        Base::partsLoader->CreateParts({Save("Box", {2, 2})}, nullptr, "Parts", PartCreationMode::Allow)
            .first);
    const std::string changed = Design();
    // Makes sure the extra box shows in the string; otherwise the comparisons after the load and
    // the undo would prove nothing.
    ASSERT_NE(changed, built);
    const std::size_t stepsBeforeLoad = history->steps.size();
    blueprints.Load("A");
    EXPECT_EQ(Design(), built);
    EXPECT_EQ(history->steps.size(), stepsBeforeLoad + 1) << "the load is one step";
    // Goes back to the build just before the load, with the extra box, and not to an empty grid:
    // removing the old build and adding the new one are undone together.
    history->UndoStep();
    EXPECT_EQ(Design(), changed);
    history->RedoStep();
    EXPECT_EQ(Design(), built);

    // The periodic save writes the world's build; the next visit starts from the folder.
    state->UpdatePersistent_NoCache();
    SavingCache::WaitForSaves();
    std::optional<Blueprint> written;
    ASSERT_TRUE(Blueprint::TryLoad(world().buildPersistentPath, log, written)) << log.Text();
    // What was read back from disk gives the same text as the live build, so nothing was lost in
    // writing or reading.
    EXPECT_EQ(JsonFiles::ToJson(*written), built);

    state->Clear(false);
    // Emptied so that the last check, that there are no steps, speaks for LoadPersistent alone.
    history->Clear();
    // Moves both view settings away from the stored ones, so they can match again only by being
    // restored.
    rig->orientation->SetOrientation(0, false);
    view->interiorView.SetValue(true);
    state->LoadPersistent();
    EXPECT_EQ(Design(), built) << "grids, stages, rotation and interior view";
    EXPECT_EQ(rig->orientation->rotation, -90);
    EXPECT_FALSE(view->interiorView.Value());
    EXPECT_EQ(StageParts(), (std::vector<Parts>{{ActiveParts()[0], ActiveParts()[1]}, {ActiveParts()[2]}}));
    EXPECT_TRUE(history->steps.empty()) << "restoring is not a step of the history";
}

}  // namespace
}  // namespace Tavo
