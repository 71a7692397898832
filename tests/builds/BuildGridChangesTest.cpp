/*
 * Checks what a build grid does to its parts and records when a selection is turned, removed,
 * freed or duplicated. The fixture links a BuildGrid to an active, an inactive and a hold grid, a
 * selector and a recording undo manager. Turning a part can push others to the inactive grid and
 * bring covered ones back, so the tests compare part lists, recorded steps and the cached
 * colliders together. Indexes in the records follow the order in which a test adds its parts.
 */
#include "src/builds/BuildGrid.h"

#include "src/app/Base.h"
#include "src/builds/BuildFields.h"
#include "src/builds/BuildGridSize.h"
#include "src/builds/BuildOrientation.h"
#include "src/builds/BuildSceneManager.h"
#include "src/builds/BuildSelector.h"
#include "src/builds/HoldGrid.h"
#include "src/builds/PartGrid.h"
#include "src/builds/UndoManager.h"
#include "tests/builds/RecordingUndoManager.h"
#include "src/parts/OrientationModule.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/geometry/CustomPolygon.h"
#include "src/parts/geometry/Polygon.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;
using testing::StandInRockets;
using Parts = std::vector<Part*>;
using GridType = UndoManager::GridType;
using Pieces = std::vector<std::vector<Vector2>>;  // the corners of each piece

// A build grid with its two grids over a 20-wide area (centre line x = 10), a selector, the scene's
// manager with a hold grid, and an undo history that keeps what it is asked to record.
class BuildGridChangesTest : public ::testing::Test {
protected:
    BuildGridChangesTest() {
        BuildFields::Register();
        engine::SceneObject* root = engine::SceneObject::Create("Build");
        grid = root->AddComponent<BuildGrid>();
        grid->activeGrid = MakeGrid("Active Grid");
        grid->inactiveGrid = MakeGrid("Inactive Grid");
        auto* size = root->AddComponent<BuildGridSize>();
        // A part at x has its mirror at 20 - x. One at 4 covers 4 to 5, and a flipped one at 16
        // reaches back to 15, so the two outlines mirror each other as well.
        size->centerX = 10.0f;
        size->size.SetValue(BuildGridSize::kAreaSize);
        grid->gridSize = size;
        grid->selector = root->AddComponent<BuildSelector>();
        manager = root->AddComponent<BuildSceneManager>();
        manager->buildGrid = grid;
        manager->selector = grid->selector;
        hold = engine::SceneObject::Create("Hold")->AddComponent<HoldGrid>();
        hold->holdGrid = MakeGrid("Hold Grid");
        hold->holdGrid->selectedLayer = "Hold";
        manager->holdGrid = hold;
        undo = root->AddComponent<testing::RecordingUndoManager>();
    }
    // Set by the duplicate test only, but static, so it is cleared after each test.
    ~BuildGridChangesTest() override { Base::partsLoader = nullptr; }

    static PartGrid* MakeGrid(const char* name) {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        auto* partGrid = object->AddComponent<PartGrid>();
        partGrid->partsHolder = object->AddComponent<PartHolder>();
        return partGrid;
    }
    // A part named `name` under the grid with a unit-square collider and click outline, and the
    // outlines given; `mirrored` flips its x axis. Not on the grid's list yet.
    static Part* NewPart(PartGrid* to, Vector2 position, const std::string& name = "Tank",
                         bool mirrored = false, const std::vector<std::vector<Vector2>>& more = {}) {
        Part* part = StandInRockets::MakePart(name, to->transform());
        part->SetPosition(position);
        part->orientation->Initialize();
        if (mirrored) part->orientation->orientation.SetValue(Orientation(-1, 1, 0));
        // Made first, so the unit square comes first in Outlines and the extra outlines follow in
        // the order given.
        Outline(part, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        for (const std::vector<Vector2>& vertices : more) Outline(part, vertices);
        return part;
    }
    static Part* AddPart(PartGrid* to, Vector2 position, const std::string& name = "Tank",
                         bool mirrored = false) {
        Part* part = NewPart(to, position, name, mirrored);
        // New parts go to the end of the list, so a part's index is the number of parts added to
        // that grid before it.
        to->partsHolder->AddParts({part});
        return part;
    }
    static CustomPolygon* Outline(Part* part, std::vector<Vector2> vertices) {
        auto* outline =
            engine::SceneObject::Create("Outline", part->transform())->AddComponent<CustomPolygon>();
        outline->polygonVertices = std::move(vertices);
        // Output has to follow the change of vertices: it announces the outline, and the collider
        // cache renews its entry on it.
        outline->Output();
        return outline;
    }
    static std::vector<CustomPolygon*> Outlines(Part* part) {
        // The true takes in inactive objects, which the cache test needs to find the outline it
        // has hidden.
        return part->sceneObject()->GetComponentsInChildren<CustomPolygon>(true);
    }
    static Orientation OrientationOf(Part* part) { return part->orientation->orientation.Value(); }
    // The corners of the module's outline in the world now.
    static Pieces WorldPieces(const PolygonData& module) {
        Pieces corners;
        for (const ConvexPolygon& piece : module.polygon->GetConvexPolygonsWorld(*module.transform()))
            corners.push_back(piece.vertices());
        return corners;
    }
    // The corners of every cached piece of the module, or nothing when it has no entry.
    std::vector<Pieces> CachedPieces(const PolygonData* module) const {
        // One element for each entry found, so comparing with a list of one also proves that the
        // module is not cached twice.
        std::vector<Pieces> entries;
        for (const auto& entry : grid->buildColliders) {
            if (entry->module.Get() != module) continue;
            Pieces corners;
            // An entry without pieces still adds an empty element, which keeps it apart from a
            // module with no entry.
            if (entry->convexPieces)
                for (const ConvexPolygon& piece : *entry->convexPieces) corners.push_back(piece.vertices());
            entries.push_back(std::move(corners));
        }
        return entries;
    }
    PartGrid* Active() const { return grid->activeGrid.Get(); }
    PartGrid* Inactive() const { return grid->inactiveGrid.Get(); }

    engine::HeadlessDriver driver;
    StandInRockets rockets;
    BuildGrid* grid = nullptr;
    BuildSceneManager* manager = nullptr;
    HoldGrid* hold = nullptr;
    testing::RecordingUndoManager* undo = nullptr;
};

// Turned positions come out of floating-point rotation, so they are compared within a small
// tolerance.
void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(BuildGridChangesTest, SymmetryTurnsTheMirrorPartsTheOtherWayAboutTheMirroredPivot) {
    manager->symmetryMode = true;
    Part* left = AddPart(Active(), {4, 0});
    Part* right = AddPart(Active(), {16, 0}, "Tank", true);
    grid->selector->Select({left});
    // The pivot is a share of the selection's bounds, here the middle. Only the left part is
    // selected; the right one turns because symmetry is on.
    grid->ApplyOrientationChange_BuildGrid(Orientation(1, 1, 90), {0.5f, 0.5f});

    EXPECT_EQ(undo->steps, (std::vector<std::string>{"orientation change"}));
    // The unit square at (4, 0) turns about (4.5, 0.5) to stand at (5, 0); its mirror about (15.5, 0.5).
    EXPECT_EQ(OrientationOf(left), Orientation(1, 1, 90));
    // The mirror turns by the negated angle, so the pair stays symmetric about x = 10.
    EXPECT_EQ(OrientationOf(right), Orientation(-1, 1, -90));
    ExpectNear(left->Position(), {5, 0});
    // The mirror stood at (0.5, -0.5) from its pivot. Turned by -90 degrees that becomes (-0.5,
    // -0.5), which puts it at (15, 0), or 20 - 5.
    ExpectNear(right->Position(), {15, 0});
    EXPECT_EQ(grid->GetMirrorParts({left}), (Parts{right})) << "still each other's mirror";
    EXPECT_EQ(grid->GetSelectedParts(), (Parts{left})) << "the selection stays as it was";
}

TEST_F(BuildGridChangesTest, SymmetryTurnsEveryPartOnceHoweverTheSelectionListsIt) {
    struct Case {
        const char* name;
        bool selectBothSides;  // else two parts on the left share the counterpart on the right
    };
    for (const Case& c : {Case{"both sides of a pair", true}, Case{"one counterpart of two parts", false}}) {
        SCOPED_TRACE(c.name);
        // Both cases share one scene, so parts, records and selection are emptied before each.
        Active()->partsHolder->ClearParts();
        undo->actions.clear();
        grid->selector->DeselectAll();
        manager->symmetryMode = true;
        Part* left = AddPart(Active(), {4, 0});
        Part* right = AddPart(Active(), {16, 0}, "Tank", true);
        // The second case puts a twin on the same spot as the left part, so both have the one
        // right part as their counterpart.
        Part* other = c.selectBothSides ? right : AddPart(Active(), {4, 0});
        grid->selector->Select({left, other});
        grid->ApplyOrientationChange_BuildGrid(Orientation(1, 1, 90), {0.5f, 0.5f});

        EXPECT_EQ(OrientationOf(left), Orientation(1, 1, 90));
        // When both sides are selected, each turns as a selected part, by +90. Turning the right
        // one as a mirror too would bring it back to 0. In the other case it turns by -90 once,
        // although two selected parts lead to it.
        EXPECT_EQ(OrientationOf(right), c.selectBothSides ? Orientation(-1, 1, 90) : Orientation(-1, 1, -90));
        // Each part sits in one record before the turn and one after, at its own index.
        for (bool add : {false, true}) {
            std::vector<int> indexes;
            for (const UndoManager::AddPart* action : undo->PartActions()) {
                if (action->add != add) continue;
                EXPECT_EQ(action->gridType, GridType::ActiveGrid);
                // The two lists run in parallel: entry i of one is the index of entry i of the
                // other.
                EXPECT_EQ(action->parts.size(), action->partIndexes.size());
                indexes.insert(indexes.end(), action->partIndexes.begin(), action->partIndexes.end());
            }
            // Sorted because the split into records does not matter here, only that no index is
            // missing or repeated.
            std::sort(indexes.begin(), indexes.end());
            EXPECT_EQ(indexes, c.selectBothSides ? (std::vector<int>{0, 1}) : (std::vector<int>{0, 1, 2}))
                << "add " << add;
        }
    }
}

TEST_F(BuildGridChangesTest, MirrorPartsForChangesListEachOnceAndNoneOfTheGivenParts) {
    Part* left = AddPart(Active(), {4, 0});
    Part* right = AddPart(Active(), {16, 0}, "Tank", true);
    Part* rightInactive = AddPart(Inactive(), {16, 0}, "Tank", true);
    Part* leftTwin = AddPart(Active(), {4, 0});
    // The plain list goes through the given parts in turn, active matches before inactive ones, so
    // a counterpart shared by two parts appears twice.
    EXPECT_EQ(grid->GetMirrorParts({left, leftTwin}), (Parts{right, rightInactive, right, rightInactive}));
    EXPECT_EQ(grid->GetDistinctMirrorParts({left, leftTwin}), (Parts{right, rightInactive}));
    // Each of the two given parts is the other's mirror, and both are left out. What remains is
    // the inactive match of the left part and the twin that mirrors the right one.
    EXPECT_EQ(grid->GetDistinctMirrorParts({left, right}), (Parts{rightInactive, leftTwin}));
}

TEST_F(BuildGridChangesTest, NothingTurnsWithoutASelectionWithAnOutline) {
    Part* part = AddPart(Active(), {4, 0});
    // With nothing selected there are no bounds to take a pivot from, so the call must change no
    // part and record nothing.
    grid->ApplyOrientationChange_BuildGrid(Orientation(1, 1, 90), {0.5f, 0.5f});
    EXPECT_EQ(OrientationOf(part), Orientation(1, 1, 0));
    EXPECT_TRUE(undo->actions.empty());
}

TEST_F(BuildGridChangesTest, TheColliderCacheFollowsTheActiveGrid) {
    Part* early = AddPart(Active(), {0, 0});
    AddPart(Inactive(), {4, 0});
    // The first step starts the grid, which then caches the parts already on the active list.
    driver.Step();
    ASSERT_EQ(grid->buildColliders.size(), 1u) << "the active parts of the start, not the inactive ones";

    // The part is not on the grid's list yet, so its outlines can be hidden or excluded before the
    // cache first sees them.
    Part* part = NewPart(Active(), {2, 0}, "Tank", false,
                         {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {{0, 0}, {3, 0}, {3, 3}, {0, 3}}});
    const std::vector<CustomPolygon*> outlines = Outlines(part);
    ASSERT_EQ(outlines.size(), 3u);
    CustomPolygon* square = outlines[0];
    CustomPolygon* hidden = outlines[1];
    CustomPolygon* clickOnly = outlines[2];
    hidden->sceneObject()->SetActive(false);
    // An outline that is no collider area serves for clicks alone and must get no entry, unlike
    // the hidden one.
    clickOnly->colliderArea = false;
    Active()->partsHolder->AddParts({part});
    EXPECT_EQ(CachedPieces(square), (std::vector<Pieces>{WorldPieces(*square)}));
    EXPECT_EQ(CachedPieces(hidden), (std::vector<Pieces>{WorldPieces(*hidden)}))
        << "an inactive outline counts";
    EXPECT_TRUE(CachedPieces(clickOnly).empty());

    // A new outline is taken at once.
    square->polygonVertices = {{0, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0.5f}};
    // The part is already on the grid, so the entry must be replaced and not joined by a second
    // one. The list of one below checks both.
    square->Output();
    EXPECT_EQ(CachedPieces(square), (std::vector<Pieces>{WorldPieces(*square)}));

    // Removing the part must drop its entries and leave the other part's, which is the single one
    // expected below.
    grid->RemoveParts(false, false, {part});
    EXPECT_TRUE(CachedPieces(square).empty());
    EXPECT_TRUE(CachedPieces(hidden).empty());
    ASSERT_EQ(grid->buildColliders.size(), 1u);
    EXPECT_EQ(grid->buildColliders.front()->module.Get(), Outlines(early).front());
    // Output still runs on the removed part's outline. If the grid were still listening, this
    // would bring the entry back.
    square->Output();
    EXPECT_TRUE(CachedPieces(square).empty()) << "a removed outline is no longer followed";
}

TEST_F(BuildGridChangesTest, APartTurnedInPlaceLeavesNoGhostInTheColliderCache) {
    driver.Step();
    // The 3 by 1 outline reaches past the unit square, so a quarter turn is sure to move its
    // corners.
    Part* part = NewPart(Active(), {4, 0}, "Tank", false, {{{0, 0}, {3, 0}, {3, 1}, {0, 1}}});
    Active()->partsHolder->AddParts({part});
    const std::vector<CustomPolygon*> modules = Outlines(part);
    ASSERT_EQ(modules.size(), 2u);
    // Kept to show further down that the cached corners really changed; otherwise a turn without
    // effect would pass as well.
    const auto before = CachedPieces(modules[1]);
    grid->selector->Select({part});
    grid->ApplyOrientationChange_BuildGrid(Orientation(1, 1, 90), {0.5f, 0.5f});

    ASSERT_EQ(OrientationOf(part), Orientation(1, 1, 90));
    // Turning takes the part off the cache and puts it back. An entry left from before the turn
    // would make the list two long.
    for (CustomPolygon* module : modules)
        EXPECT_EQ(CachedPieces(module), (std::vector<Pieces>{WorldPieces(*module)}));
    EXPECT_NE(CachedPieces(modules[1]), before);

    // This was the only part on the grid, so an entry still in the cache now would be a leftover
    // of the turn.
    grid->RemoveParts(true, true, {part});
    EXPECT_TRUE(grid->buildColliders.empty());
}

TEST_F(BuildGridChangesTest, APartTurnedOntoAnotherPushesItAsideAndFreesWhatItCovered) {
    // Its bounds run from (4, 0) to (5, 3), so the middle pivot is (4.5, 1.5), and a quarter turn
    // swaps width and height about that point.
    Part* tall = NewPart(Active(), {4, 0}, "Tall", false, {{{0, 0}, {1, 0}, {1, 3}, {0, 3}}});
    Active()->partsHolder->AddParts({tall});
    Part* beside = AddPart(Active(), {5, 1});     // touching the tall part's side
    Part* covered = AddPart(Inactive(), {4, 2});  // under its top
    grid->selector->Select({tall});
    // About (4.5, 1.5) the tall part comes to lie from (3, 1) to (6, 2).
    grid->ApplyOrientationChange_BuildGrid(Orientation(1, 1, 90), {0.5f, 0.5f});

    // The turned part now covers 5 to 6 by 1 to 2, where the part beside it stands, so that one
    // leaves. The spot from (4, 2) to (5, 3) is free again, so the covered part comes up.
    EXPECT_EQ(Active()->partsHolder->parts, (Parts{tall, covered}));
    EXPECT_EQ(Inactive()->partsHolder->parts, (Parts{beside}));
    struct Expected {
        GridType grid;
        std::vector<int> indexes;
        bool add;
    };
    // Each index holds for the list as it stood at that moment, so the order matters. The pushed
    // part enters the inactive grid at 1 because the covered part is still at 0 and leaves only
    // afterwards.
    const std::vector<Expected> expected{
        {GridType::ActiveGrid, {0}, false},    // the tall part before the turn
        {GridType::ActiveGrid, {0}, true},     // and after
        {GridType::ActiveGrid, {1}, false},    // the part beside it leaves
        {GridType::InactiveGrid, {1}, true},   // for the inactive grid
        {GridType::InactiveGrid, {0}, false},  // the covered part leaves it
        {GridType::ActiveGrid, {1}, true},     // for the active grid
    };
    const std::vector<const UndoManager::AddPart*> actions = undo->PartActions();
    // Ends the test on a wrong count, before the loop would index past the shorter list.
    ASSERT_EQ(actions.size(), expected.size());
    for (std::size_t i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actions[i]->gridType, expected[i].grid);
        EXPECT_EQ(actions[i]->partIndexes, expected[i].indexes);
        EXPECT_EQ(actions[i]->add, expected[i].add);
    }
    // Pushing aside and freeing belong to the same undo step as the turn, so one undo covers them
    // all.
    EXPECT_EQ(undo->steps, (std::vector<std::string>{"orientation change"}));
}

TEST_F(BuildGridChangesTest, FreedPartsComeBackOnceWhatCoveredThemHasLeft) {
    Part* cover = AddPart(Active(), {0, 0});
    // This part and the next both overlap the cover and each other, so at most one of them can
    // come back.
    Part* first = AddPart(Inactive(), {0.5f, 0});
    Part* second = AddPart(Inactive(), {0, 0.5f});  // overlaps the first too
    Part* elsewhere = AddPart(Inactive(), {8, 0});
    grid->ReactivateFreedParts({cover}, true);
    EXPECT_EQ(Active()->partsHolder->parts, (Parts{cover})) << "still covered";

    // The cover leaves the active list but is still passed on below, as its outline tells which
    // area was freed.
    grid->RemoveParts(false, false, {cover});
    grid->ReactivateFreedParts({cover}, true);
    EXPECT_EQ(Active()->partsHolder->parts, (Parts{first}));
    // The second part stays because the first, earlier in the list, is active by now and covers
    // it. The last part is covered by nothing, but it does not touch the cover and so is not
    // considered.
    EXPECT_EQ(Inactive()->partsHolder->parts, (Parts{second, elsewhere}));
}

TEST_F(BuildGridChangesTest, DuplicateHandsOffsetCopiesOfTheActiveSelectionToTheHoldGrid) {
    // Without templates every copy is a stand-in with the original's name and place.
    engine::Log::SetDefaultSinkEnabled(false);
    Base::partsLoader = engine::SceneObject::Create("Parts")->AddComponent<PartsLoader>();
    engine::Log::SetDefaultSinkEnabled(true);
    Base::partsLoader->parts.clear();
    auto* orientation = engine::SceneObject::Create("Orientation")->AddComponent<BuildOrientation>();
    struct Handed {
        Parts parts;
        bool forDuplicate;
        bool recordUndo;
        bool callback;
    };
    std::vector<Handed> handed;
    // The handler already in place is kept, so the replacement can note the arguments and still
    // let the hold grid receive the copies.
    const auto standIn = hold->StartImportOrDuplicate;
    hold->StartImportOrDuplicate = [&](const Parts& parts, bool forDuplicate, bool recordUndo,
                                       HoldGrid::PlacedCallback callback) {
        // The callback is tested before it is moved on, since a moved-from one may no longer tell
        // whether it was set.
        handed.push_back({parts, forDuplicate, recordUndo, static_cast<bool>(callback)});
        standIn(parts, forDuplicate, recordUndo, std::move(callback));
    };
    Part* inactive = AddPart(Inactive(), {8, 0});
    grid->selector->Select({inactive});
    grid->Duplicate();
    EXPECT_TRUE(handed.empty()) << "inactive parts are not copied";
    // With nothing to copy, the selection must also stay as it was.
    EXPECT_EQ(grid->selector->GetSelectedParts(), (Parts{inactive}));

    Part* tank = AddPart(Active(), {2, 3});
    Part* engine = AddPart(Active(), {2, 1}, "Engine");
    struct Case {
        float rotation;
        Vector2 offset;
    };
    // The copies shift up in all three cases, and to the left for a quarter turn either way. The
    // tank at (2, 3) is copied to (2.5, 3.5) at 0 degrees and to (1.5, 3.5) at -90 and 90.
    for (const Case& c :
         {Case{0.0f, {0.5f, 0.5f}}, Case{-90.0f, {-0.5f, 0.5f}}, Case{90.0f, {-0.5f, 0.5f}}}) {
        SCOPED_TRACE(c.rotation);
        handed.clear();
        // The hold grid still has the copies of the previous case, and those are also still
        // selected, so both are emptied first.
        hold->holdGrid->partsHolder->ClearParts();
        orientation->rotation = c.rotation;
        grid->selector->DeselectAll();
        // Picked in another order than the grid's list, with the inactive part in between. The
        // copies must keep the order of selection and leave that part out.
        grid->selector->Select({engine, inactive, tank});
        grid->Duplicate();

        ASSERT_EQ(handed.size(), 1u);
        const Parts copies = handed.front().parts;
        EXPECT_TRUE(handed.front().forDuplicate);
        EXPECT_TRUE(handed.front().recordUndo);
        EXPECT_FALSE(handed.front().callback);
        ASSERT_EQ(copies.size(), 2u);
        const Parts originals{engine, tank};
        for (std::size_t i = 0; i < copies.size(); ++i) {
            EXPECT_NE(copies[i], originals[i]);
            EXPECT_EQ(copies[i]->sceneObject()->name(), originals[i]->sceneObject()->name());
            // The copies are measured in world space, as they no longer hang under the active
            // grid. The grids are never moved, so this compares directly with the originals'
            // positions.
            const engine::Vector3 world = copies[i]->transform()->position();
            ExpectNear({world.x, world.y}, originals[i]->Position() + c.offset);
        }
        EXPECT_EQ(grid->selector->GetSelectedParts(), copies) << "the copies alone are selected";
        EXPECT_EQ(hold->holdGrid->partsHolder->parts, copies);
        // The originals stay on the active grid in their old order; duplicating takes nothing from
        // it.
        EXPECT_EQ(Active()->partsHolder->parts, (Parts{tank, engine}));
    }
}

}  // namespace
}  // namespace Tavo
