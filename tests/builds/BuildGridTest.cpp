/*
 * Tests how the build grid moves parts between its active and inactive lists, turns and copies
 * them, and which undo records each change leaves. Three fixtures build on each other: the first
 * has the grid, its area and a selector, the second adds the scene manager, staging, cheats and a
 * recording undo history, the third a hold grid. Drop goes through the grid's own AddParts, so the
 * rules on overlap, clamping and unlocking apply; AddPart and AddTurnable write straight to a
 * holder, which lets a test set up overlaps those rules would break up. List order matters,
 * because undo records name parts by their index.
 */
#include "src/builds/BuildGrid.h"

#include "src/builds/BuildFields.h"
#include "src/app/Base.h"
#include "src/builds/BuildOrientation.h"
#include "src/builds/HoldGrid.h"
#include "src/parts/OrientationModule.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/geometry/Polygon.h"
#include "src/builds/BuildGridSize.h"
#include "src/career/CareerManager.h"
#include "src/builds/BuildMenus.h"
#include "src/builds/BuildSceneManager.h"
#include "src/builds/BuildSelector.h"
#include "src/builds/PartGrid.h"
#include "src/parts/PartFields.h"
#include "src/parts/modules/MagnetModule.h"
#include "src/parts/rendering/PolygonMesh.h"
#include "src/world/scene/CheatsMenu.h"
#include "src/world/staging/Stage.h"
#include "src/world/staging/Staging.h"
#include "tests/builds/RecordingUndoManager.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/geometry/CustomPolygon.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;
using testing::StandInRockets;
using Parts = std::vector<Part*>;
using GridType = UndoManager::GridType;

// A build grid with its two grids over a 20-wide area (centre line x = 10) and a selector.
class BuildGridTest : public ::testing::Test {
protected:
    BuildGridTest() {
        BuildFields::Register();
        engine::SceneObject* root = engine::SceneObject::Create("Build");
        grid = root->AddComponent<BuildGrid>();
        grid->activeGrid = MakeGrid("Active Grid");
        grid->inactiveGrid = MakeGrid("Inactive Grid");
        auto* size = root->AddComponent<BuildGridSize>();
        // The centre line and the size are written by hand, before any driver step. They have to
        // agree: 10 is half the width of 20, and the mirror tests count on it.
        size->centerX = 10.0f;
        grid->gridSize = size;
        grid->selector = root->AddComponent<BuildSelector>();
        size->size.SetValue(BuildGridSize::kAreaSize);
    }
    static PartGrid* MakeGrid(const char* name) {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        auto* partGrid = object->AddComponent<PartGrid>();
        partGrid->partsHolder = object->AddComponent<PartHolder>();
        return partGrid;
    }
    // A part named `name` with a box outline (lower-left corner at its origin) on no grid yet.
    static Part* MakeBox(Vector2 position, Vector2 size = {1, 1}, const std::string& name = "Tank") {
        Part* part = StandInRockets::MakePart(name);
        part->SetPosition(position);
        auto* outline =
            engine::SceneObject::Create("Outline", part->transform())->AddComponent<CustomPolygon>();
        // The size doubles as the upper right corner: {3, 2} gives (0, 0), (3, 0), (3, 2), (0, 2),
        // counter-clockwise.
        outline->polygonVertices = {{0, 0}, {size.x, 0}, size, {0, size.y}};
        outline->Output();
        return part;
    }
    // A part named `name` with a unit-square outline put straight into the grid's holder; `mirrored` flips
    // its x axis.
    static Part* AddPart(PartGrid* to, Vector2 position, const std::string& name = "Tank",
                         bool mirrored = false) {
        Part* part = MakeBox(position, {1, 1}, name);
        part->transform()->SetParent(to->transform());
        // A bare negative scale, which leaves the orientation module alone. The box then reaches
        // left from its origin, so one at x = 16 covers 15 to 16. Tests that turn parts use
        // NewPart, which mirrors through the orientation.
        if (mirrored) part->transform()->SetLocalScale({-1, 1, 1});
        to->partsHolder->AddParts({part});
        return part;
    }
    PartGrid* Active() const { return grid->activeGrid.Get(); }
    PartGrid* Inactive() const { return grid->inactiveGrid.Get(); }

    engine::HeadlessDriver driver;
    StandInRockets rockets;
    BuildGrid* grid = nullptr;
};

TEST_F(BuildGridTest, SelectedPartsAreTheActiveOnesInSelectionOrder) {
    Part* a = AddPart(Active(), {0, 0});
    Part* b = AddPart(Active(), {2, 0});
    Part* off = AddPart(Inactive(), {4, 0});
    // The inactive part sits between the two others, and b comes before a although the grid lists
    // a first. The result therefore shows both the filtering and that the order is the
    // selection's, not the grid's.
    grid->selector->Select({b, off, a});
    EXPECT_EQ(grid->GetSelectedParts(), (Parts{b, a}));
}

TEST_F(BuildGridTest, MirrorPartsSitMirroredAcrossTheCentreLine) {
    // The reflection of x = 10 is x = 10, so by position alone this part would match itself.
    Part* onLine = AddPart(Active(), {10, 3});
    Part* left = AddPart(Active(), {4, 0});
    Part* right = AddPart(Active(), {16, 0}, "Tank", true);
    // A part at x = 4 reflects to 2 * 10 - 4 = 16. Being off by 0.005 still counts as a match,
    // while the next part, off by 0.5 in y, does not.
    Part* rightInactive = AddPart(Inactive(), {16.005f, 0}, "Tank", true);
    AddPart(Active(), {16, 0.5f}, "Tank", true);  // too high
    AddPart(Active(), {16, 0}, "Tank");           // not mirrored
    AddPart(Active(), {16, 0}, "Engine", true);   // another part

    EXPECT_TRUE(grid->GetMirrorParts({onLine}).empty()) << "never its own mirror";
    EXPECT_EQ(grid->GetMirrorParts({left}), (Parts{right, rightInactive}))
        << "both counterparts, active first";
    EXPECT_EQ(grid->GetMirrorParts({right}), (Parts{left}));
    // The results for each given part are strung together, so parts that were passed in can come
    // back. Code that changes the parts it gets needs GetDistinctMirrorParts instead.
    EXPECT_EQ(grid->GetMirrorParts({left, right}), (Parts{right, rightInactive, left}));
}

TEST_F(BuildGridTest, RaycastFindsActivePartsBeforeInactiveOnes) {
    Part* inactive = AddPart(Inactive(), {0, 0});
    // Filled by RaycastParts and read here just after it has returned true.
    PartPolygonHit hit{nullptr, nullptr};
    ASSERT_TRUE(grid->RaycastParts({0.5f, 0.5f}, hit));
    EXPECT_EQ(hit.part, inactive);
    // Covers 0.2 to 1.2 on both axes, so the same point (0.5, 0.5) now lies in both parts and the
    // order of the search decides.
    Part* active = AddPart(Active(), {0.2f, 0.2f});
    ASSERT_TRUE(grid->RaycastParts({0.5f, 0.5f}, hit));
    EXPECT_EQ(hit.part, active) << "the active part covers the inactive one";
    EXPECT_FALSE(grid->RaycastParts({5, 5}, hit));
}

// Grids as a part grid keeps them: children of the grid, on its layer, magnets refreshed after each change.
TEST_F(BuildGridTest, PartGridsAdoptTheirPartsAndRefreshTheMagnetsOfAll) {
    PartFields::Register();
    Active()->selectedLayer = "Parts";
    const auto withMagnet = [](Vector2 at) {
        Part* part = MakeBox(at);
        auto* mesh = part->sceneObject()->AddComponent<PolygonMesh>();
        // The reference points into the module's vector and is good until another point is added;
        // here it is used up at once.
        MagnetPoint& point = part->sceneObject()->AddComponent<MagnetModule>()->points.emplace_back();
        point.position.x.input = "1";
        point.position.y.input = "0";
        return std::pair{part, mesh};
    };
    // The magnet point sits at (1, 0) from its part's origin: at (1, 0) for both a and b, so they
    // occupy each other, and at (6, 0) for c, which meets nothing.
    auto [a, meshA] = withMagnet({0, 0});
    auto [b, meshB] = withMagnet({0, 0});  // its point sits on a's
    auto [c, meshC] = withMagnet({5, 0});
    const auto occupied = [](Part* part) {
        return part->GetModules<MagnetModule>().front()->points[0].occupied;
    };

    Active()->AddParts({a, c});
    // Index 1 lies between a and c. The part is inserted there and c moves up to index 2, rather
    // than being replaced.
    Active()->AddPartAtIndex(1, b);
    EXPECT_EQ(Active()->partsHolder->parts, (Parts{a, b, c}));
    for (Part* part : {a, b, c}) EXPECT_EQ(part->transform()->parent(), Active()->transform());
    EXPECT_EQ(meshB->sortingLayer, "Parts");
    EXPECT_TRUE(occupied(a) && occupied(b));
    EXPECT_FALSE(occupied(c));

    Active()->RemovePartAtIndex(0);
    EXPECT_FALSE(occupied(b)) << "refreshed after removal by index";
    // Putting a back beside b pairs their points again, so that the removal of b by pointer has
    // something to free.
    Active()->AddParts({a});
    Active()->RemoveParts({b});
    EXPECT_FALSE(occupied(a));
    EXPECT_TRUE(b->sceneObject()) << "removed, not destroyed";

    // A Ref reads as empty once its part is gone, which a raw pointer cannot show. The driver step
    // comes before the check to let the destruction finish.
    const engine::Ref<Part> kept = a;
    Active()->DestroyParts();
    driver.Step();
    EXPECT_TRUE(Active()->partsHolder->parts.empty());
    EXPECT_FALSE(kept);
    // Already taken off the grid, so DestroyParts did not reach this part and the test destroys
    // it.
    engine::DestroyImmediate(b->sceneObject());
    (void)meshA;
    (void)meshC;
}

// The build scene around the grid: its manager, a staging with no stages yet, an undo history that keeps
// its records and a cheats menu with every switch off.
class BuildGridPlacementTest : public BuildGridTest {
protected:
    // The manager's selector and hold grid stay unset here; the fixture for turning and copying
    // fills them in.
    BuildGridPlacementTest() {
        engine::SceneObject* scene = engine::SceneObject::Create("Build Manager");
        manager = scene->AddComponent<BuildSceneManager>();
        manager->buildGrid = grid;
        auto* menus = scene->AddComponent<BuildMenus>();
        staging = scene->AddComponent<Staging>();
        menus->staging = staging;
        manager->buildMenus = menus;
        undo = scene->AddComponent<testing::RecordingUndoManager>();
        cheats = scene->AddComponent<World::CheatsMenu>();
    }
    // The static pointer would otherwise carry this test's menu into the next one.
    ~BuildGridPlacementTest() override { World::CheatsMenu::main = nullptr; }

    // A part placed as the hold grid drops one.
    Part* Drop(Vector2 position, Vector2 size = {1, 1}, const std::string& name = "Tank") {
        Part* part = MakeBox(position, size, name);
        // The part joins the active list first and overlaps are settled afterwards, as the order
        // of the undo records shows.
        grid->AddParts(true, true, true, {part});
        return part;
    }
    const Parts& ActiveParts() const { return Active()->partsHolder->parts; }
    const Parts& InactiveParts() const { return Inactive()->partsHolder->parts; }

    using Record = testing::RecordingUndoManager::PartRecord;
    // Returns the part records since undo->actions was last cleared, so a test clears that list
    // before the step it wants to look at.
    std::vector<Record> Records() const { return undo->PartRecords(); }

    BuildSceneManager* manager = nullptr;
    Staging* staging = nullptr;
    testing::RecordingUndoManager* undo = nullptr;
    World::CheatsMenu* cheats = nullptr;
};

TEST_F(BuildGridPlacementTest, OlderPartsGiveWayOnlyToAPenetrationOfTheRulesDepth) {
    // The limit lies above 0.05 and no higher than 0.1: parts that touch or overlap by a hair stay
    // side by side, a deeper overlap sends the older one to the inactive grid.
    struct Case {
        float penetration;
        bool olderActive;
    };
    for (const Case c : {Case{0.1f, false}, Case{0.05f, true}, Case{0.0f, true}}) {
        SCOPED_TRACE(c.penetration);
        // Loops over a copy of the list, so a change to the holder while its parts are destroyed
        // cannot disturb the iteration.
        for (Part* part : Parts(ActiveParts())) engine::DestroyImmediate(part->sceneObject());
        for (Part* part : Parts(InactiveParts())) engine::DestroyImmediate(part->sceneObject());
        Active()->partsHolder->ClearParts();
        Inactive()->partsHolder->ClearParts();
        undo->actions.clear();

        Part* older = Drop({2, 2});
        // The older box ends at x = 3, so starting at 3 - penetration gives exactly that overlap
        // in x: 2.9 for 0.1. In y the two line up fully.
        Part* newer = Drop({3 - c.penetration, 2});
        EXPECT_EQ(ActiveParts(), c.olderActive ? (Parts{older, newer}) : (Parts{newer}));
        EXPECT_EQ(InactiveParts(), c.olderActive ? Parts{} : (Parts{older}));
        // The newer part is recorded at index 1, because the older one is still at index 0 at that
        // moment. The records of the older part's move follow, so the newer part's final index, 0,
        // appears in none of them.
        std::vector<Record> expected{{GridType::ActiveGrid, {0}, true}, {GridType::ActiveGrid, {1}, true}};
        if (!c.olderActive) {
            expected.push_back({GridType::ActiveGrid, {0}, false});
            expected.push_back({GridType::InactiveGrid, {0}, true});
        }
        EXPECT_EQ(Records(), expected);
    }
}

TEST_F(BuildGridPlacementTest, RemovingACoverBringsBackOnlyTheEarlierOfTwoOverlappingParts) {
    // The first covers x from 2 to 3 and the second 2.5 to 3.5, so the second drop already pushes
    // the first aside. The cover, 1.5 to 4.5, then pushes out the second, which gives the inactive
    // order first, second.
    Part* first = Drop({2, 2});
    Part* second = Drop({2.5f, 2});
    Part* cover = Drop({1.5f, 1.5f}, {3, 2});
    ASSERT_EQ(ActiveParts(), (Parts{cover}));
    ASSERT_EQ(InactiveParts(), (Parts{first, second}));

    undo->actions.clear();
    // With the cover gone, both parts are candidates. They are taken in list order: the first
    // comes back, and then blocks the second, which it overlaps by 0.5.
    grid->RemoveParts(true, true, {cover});
    EXPECT_EQ(ActiveParts(), (Parts{first}));
    EXPECT_EQ(InactiveParts(), (Parts{second}));
    EXPECT_EQ(Records(), (std::vector<Record>{{GridType::ActiveGrid, {0}, false},
                                              {GridType::InactiveGrid, {0}, false},
                                              {GridType::ActiveGrid, {0}, true}}));
    EXPECT_TRUE(cover->sceneObject()) << "taken off, not destroyed";
    // A result that is not empty does not mean that some other part is in the way; callers have to
    // allow for the given part itself.
    EXPECT_EQ(grid->GetOverlappedInactiveParts({second}), (Parts{second}))
        << "an inactive part overlaps itself";
    engine::DestroyImmediate(cover->sceneObject());
}

TEST_F(BuildGridPlacementTest, CheatsLetPartsClipAndStayOutsideTheArea) {
    cheats->settings.partClipping = true;
    // An overlap of 0.5 would send the older part away without the clipping cheat, as the depth
    // test shows.
    Part* older = Drop({2, 2});
    Part* newer = Drop({2.5f, 2});
    EXPECT_EQ(ActiveParts(), (Parts{older, newer}));

    cheats->settings.infiniteBuildArea = true;
    Part* outside = Drop({-5, -7});
    EXPECT_EQ(outside->Position(), Vector2(-5, -7));
    cheats->settings.infiniteBuildArea = false;
    // The same drop is now moved by 5 and 7, up to the area's lower left corner.
    Part* clamped = Drop({-5, -7});
    EXPECT_EQ(clamped->Position(), Vector2(0, 0));
}

TEST_F(BuildGridPlacementTest, APartNotUnlockedLandsInactiveAndDisplacesNothing) {
    struct Career : CareerManager {
        // Ownership is decided by the object's name, so just the part called "Locked" is refused.
        bool HasPart(const Part& part) const override { return part.sceneObject()->name() != "Locked"; }
    };
    engine::SceneObject::Create("Career")->AddComponent<Career>();
    Part* older = Drop({2, 2});
    // Overlaps the older part by 0.5, enough to displace it if it were unlocked. The unlock check
    // therefore has to come before the overlap rule, or a part the player does not own would push
    // out one they do.
    Part* locked = Drop({2.5f, 2}, {1, 1}, "Locked");
    EXPECT_EQ(ActiveParts(), (Parts{older}));
    EXPECT_EQ(InactiveParts(), (Parts{locked}));
    EXPECT_EQ(Records(),
              (std::vector<Record>{{GridType::ActiveGrid, {0}, true}, {GridType::InactiveGrid, {0}, true}}));

    // Freed, it is still locked: it goes back to the inactive grid's end.
    Part* other = MakeBox({8, 8});
    Inactive()->AddParts({other});
    // The inactive list is {locked, other} here. Both are offered, and just the unlocked one moves
    // to the active grid.
    grid->ActivateFreeParts({locked, other}, false);
    EXPECT_EQ(ActiveParts(), (Parts{older, other}));
    EXPECT_EQ(InactiveParts(), (Parts{locked}));
    // The career is reached through a static pointer, so it is cleared to keep the unlock rule out
    // of later tests.
    CareerManager::main = nullptr;
}

TEST_F(BuildGridPlacementTest, GroupsAreClampedOntoTheAreaInHalfSteps) {
    struct Case {
        const char* name;
        Vector2 position;
        Vector2 size;
        Vector2 moved;
    };
    // The needed shift is rounded to the nearest multiple of 0.5, ties to the even multiple: 0.3 /
    // 0.5 = 0.6 gives 0.5, 0.25 / 0.5 = 0.5 gives 0, and 0.75 / 0.5 = 1.5 gives 1. A part may thus
    // stay up to a quarter unit outside. The wide part runs from -1 to 22, so the left edge asks
    // for +1 and the right edge for -2, which makes -1.
    const Case cases[] = {
        {"0.3 left", {-0.3f, 5}, {1, 1}, {0.5f, 0}},
        {"0.2 left", {-0.2f, 5}, {1, 1}, {0, 0}},
        {"0.25 left, a half step to even", {-0.25f, 5}, {1, 1}, {0, 0}},
        {"0.75 left", {-0.75f, 5}, {1, 1}, {1, 0}},
        {"above the top", {3, 99.7f}, {1, 1}, {0, -0.5f}},
        {"wider than the area", {-1, 5}, {23, 1}, {-1, 0}},
        {"inside", {3, 3}, {1, 1}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Part* part = MakeBox(c.position, c.size);
        // Clamping works on loose parts too: these boxes are on no grid, which is why the loop
        // destroys each one itself.
        grid->ClampToBuildArea({part});
        const Vector2 moved = part->Position() - c.position;
        EXPECT_NEAR(moved.x, c.moved.x, 1e-5f);
        EXPECT_NEAR(moved.y, c.moved.y, 1e-5f);
        engine::DestroyImmediate(part->sceneObject());
    }
    // A group moves together, by its joint bounds.
    Part* a = MakeBox({-0.3f, 5});
    Part* b = MakeBox({4, 5});
    grid->ClampToBuildArea({a, b});
    // The joint left edge is -0.3, which asks for 0.5. Both parts get that shift, although the
    // second was inside by itself, so their spacing of 4.3 is kept.
    EXPECT_NEAR(a->Position().x, 0.2f, 1e-5f);
    EXPECT_NEAR(b->Position().x, 4.5f, 1e-5f);
    engine::DestroyImmediate(a->sceneObject());
    engine::DestroyImmediate(b->sceneObject());
}

TEST_F(BuildGridPlacementTest, AdditionsAndRemovalsAreRecordedAsOneActionPerGrid) {
    Parts placed;
    // Unit boxes at x = 0, 2, 4, 6 and 8 leave gaps of 1, so none displaces another and each
    // part's index equals i.
    for (int i = 0; i < 5; ++i) placed.push_back(Drop({2.0f * static_cast<float>(i), 0}));
    Part* off = MakeBox({0, 10});
    // With false as the first argument the part goes to the inactive list, where the removal
    // further down finds it at index 0.
    grid->AddParts(false, false, true, {off});
    undo->actions.clear();

    const Parts three{MakeBox({0, 4}), MakeBox({2, 4}), MakeBox({4, 4})};
    grid->AddParts(true, true, true, three);
    ASSERT_EQ(undo->PartActions().size(), 1u);
    const UndoManager::AddPart& added = *undo->PartActions().front();
    // Five parts are there already, so the group gets the next three indexes in a single action,
    // rather than three actions with one index each.
    EXPECT_EQ(added.partIndexes, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(added.gridType, GridType::ActiveGrid);
    EXPECT_TRUE(added.add);
    EXPECT_EQ(added.parts.size(), 3u);
    EXPECT_EQ(added.parts[1].position, Vector2(2, 4));

    undo->actions.clear();
    grid->AddParts(true, true, true, {});
    grid->RemoveParts(true, true, {});
    EXPECT_TRUE(undo->actions.empty()) << "an empty group records nothing";

    // Recorded before the parts leave: the indexes are where they were.
    grid->RemoveParts(false, true, {placed[3], off, placed[1]});
    // The group is split by grid, and within a grid the indexes follow the order of the call, 3
    // before 1, not the order of the list. Both count positions before either part has left, so
    // taking them out one by one by index would need care.
    EXPECT_EQ(Records(), (std::vector<Record>{{GridType::ActiveGrid, {3, 1}, false},
                                              {GridType::InactiveGrid, {0}, false}}));
    // The saved part at a place in the record belongs to the index at the same place: entry 0 is
    // placed[3], which stood at x = 6.
    EXPECT_EQ(undo->PartActions()[0]->parts[0].position, Vector2(6, 0));
    EXPECT_EQ(ActiveParts(), (Parts{placed[0], placed[2], placed[4], three[0], three[1], three[2]}));
    EXPECT_TRUE(InactiveParts().empty());

    undo->actions.clear();
    grid->RemoveParts(false, false, {placed[0]});
    EXPECT_TRUE(undo->actions.empty()) << "asked not to record";
    // Removal leaves the parts alive and on no grid, so the test has to destroy them.
    for (Part* part : {placed[0], placed[1], placed[3], off}) engine::DestroyImmediate(part->sceneObject());
}

TEST_F(BuildGridPlacementTest, PartRecordsKeepTheStagePlacesOfTheirParts) {
    Part* a = Drop({0, 0});
    Part* b = Drop({2, 0});
    Part* c = Drop({4, 0});
    // Inserting at -1 appends, so the stages stand in the order written: {c, b} at index 0, {a} at
    // 1 and {b} at 2.
    staging->InsertStage(std::make_shared<Stage>(1, Parts{c, b}), false, -1);
    staging->InsertStage(std::make_shared<Stage>(2, Parts{a}), false, -1);
    staging->InsertStage(std::make_shared<Stage>(3, Parts{b}), false, -1);
    undo->actions.clear();

    undo->RecordRemoveParts({b, a, c}, false, false);
    ASSERT_EQ(undo->PartActions().size(), 1u);
    const UndoManager::AddPart& record = *undo->PartActions().front();
    EXPECT_EQ(record.partIndexes, (std::vector<int>{1, 0, 2}));
    using Fix = UndoManager::AddPart::StageFix;
    // Each fix holds the stage's index, the part's place within that stage and the part's index on
    // the grid. So {0, 1, 1} says that b, grid index 1, is second in stage 0. A part in two stages
    // gets two fixes: b also has {2, 0, 1}. The fixes follow the order of the call, b, a, c.
    EXPECT_EQ(record.stageFixes, (std::vector<Fix>{{0, 1, 1}, {2, 0, 1}, {1, 0, 0}, {0, 0, 2}}));

    // An empty record is kept only when asked.
    undo->actions.clear();
    undo->RecordPartAction(
        std::make_shared<UndoManager::AddPart>(Parts{}, std::vector<int>{}, true, GridType::ActiveGrid),
        false);
    EXPECT_TRUE(undo->actions.empty());
    undo->RecordPartAction(
        std::make_shared<UndoManager::AddPart>(Parts{}, std::vector<int>{}, true, GridType::ActiveGrid),
        true);
    EXPECT_EQ(undo->actions.size(), 1u);
}

// Turning and copying the selection, and the collider cache, with a hold grid to take copies.
class BuildGridChangesTest : public BuildGridPlacementTest {
protected:
    using Pieces = std::vector<std::vector<Vector2>>;  // the corners of each piece

    BuildGridChangesTest() {
        // The manager and the grid have to share one selector, so that a selection made through
        // either is the same selection.
        manager->selector = grid->selector;
        hold = engine::SceneObject::Create("Hold")->AddComponent<HoldGrid>();
        hold->holdGrid = MakeGrid("Hold Grid");
        hold->holdGrid->selectedLayer = "Hold";
        manager->holdGrid = hold;
    }
    // Clears the loader that the duplicate test sets. Done here and not at the end of that test,
    // because a failed ASSERT leaves the test body early.
    ~BuildGridChangesTest() override { Base::partsLoader = nullptr; }

    // A part named `name` on the grid's object with a unit-square outline and the outlines given, turned
    // through its orientation; `mirrored` flips its x axis. Not on the grid's list yet.
    static Part* NewPart(PartGrid* to, Vector2 position, const std::string& name = "Tank",
                         bool mirrored = false, const std::vector<std::vector<Vector2>>& more = {}) {
        Part* part = MakeBox(position, {1, 1}, name);
        part->transform()->SetParent(to->transform());
        part->orientation->Initialize();
        // Turning adds to the orientation's value, so the mirroring has to be stored there. A
        // negative scale on the transform, as in AddPart, would leave the value at (1, 1, 0).
        if (mirrored) part->orientation->orientation.SetValue(Orientation(-1, 1, 0));
        for (const std::vector<Vector2>& vertices : more) Outline(part, vertices);
        return part;
    }
    static Part* AddTurnable(PartGrid* to, Vector2 position, const std::string& name = "Tank",
                             bool mirrored = false) {
        // Split from NewPart so that a test can still change the outlines before the part joins
        // the list, which is the moment the collider cache takes them in.
        Part* part = NewPart(to, position, name, mirrored);
        to->partsHolder->AddParts({part});
        return part;
    }
    static CustomPolygon* Outline(Part* part, std::vector<Vector2> vertices) {
        auto* outline =
            engine::SceneObject::Create("Outline", part->transform())->AddComponent<CustomPolygon>();
        outline->polygonVertices = std::move(vertices);
        outline->Output();
        return outline;
    }
    static std::vector<CustomPolygon*> Outlines(Part* part) {
        // The argument true includes outlines on inactive objects. Tests index the result: the box
        // outline from MakeBox comes first, then the extra ones in the order given.
        return part->sceneObject()->GetComponentsInChildren<CustomPolygon>(true);
    }
    static Orientation OrientationOf(Part* part) { return part->orientation->orientation.Value(); }
    // The corners of the module's outline in the world now.
    static Pieces WorldPieces(const PolygonData& module) {
        Pieces corners;
        // Worked out afresh from the module's present transform, so it can serve as the expected
        // value against what the cache holds.
        for (const ConvexPolygon& piece : module.polygon->GetConvexPolygonsWorld(*module.transform()))
            corners.push_back(piece.vertices());
        return corners;
    }
    // The corners of every cached piece of the module, or nothing when it has no entry.
    std::vector<Pieces> CachedPieces(const PolygonData* module) const {
        // Gives one element per cache entry and not a merged list, so a module cached twice shows
        // up as two elements and fails a comparison with one.
        std::vector<Pieces> entries;
        for (const auto& entry : grid->buildColliders) {
            if (entry->module.Get() != module) continue;
            Pieces corners;
            // An entry without pieces still adds an empty element, which keeps it apart from a
            // module that has no entry at all.
            if (entry->convexPieces)
                for (const ConvexPolygon& piece : *entry->convexPieces) corners.push_back(piece.vertices());
            entries.push_back(std::move(corners));
        }
        return entries;
    }

    HoldGrid* hold = nullptr;
};

// Turned positions pass through a rotation in floats, so they are compared with a tolerance rather
// than exactly.
void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(BuildGridChangesTest, SymmetryTurnsTheMirrorPartsTheOtherWayAboutTheMirroredPivot) {
    manager->symmetryMode = true;
    Part* left = AddTurnable(Active(), {4, 0});
    Part* right = AddTurnable(Active(), {16, 0}, "Tank", true);
    // Just the left part is selected; the right one has to be found through symmetry mode.
    grid->selector->Select({left});
    grid->ApplyOrientationChange_BuildGrid(Orientation(1, 1, 90), {0.5f, 0.5f});

    EXPECT_EQ(undo->steps, (std::vector<std::string>{"orientation change"}));
    // The unit square at (4, 0) turns about (4.5, 0.5) to stand at (5, 0); its mirror about (15.5, 0.5).
    EXPECT_EQ(OrientationOf(left), Orientation(1, 1, 90));
    EXPECT_EQ(OrientationOf(right), Orientation(-1, 1, -90));
    // Relative to its pivot the left origin is (-0.5, -0.5), which a turn by 90 takes to (0.5,
    // -0.5), hence (5, 0). The right origin is (0.5, -0.5) from its pivot, and -90 takes it to
    // (-0.5, -0.5), hence (15, 0).
    ExpectNear(left->Position(), {5, 0});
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
        // Takes the parts of the previous case off the list, so that the indexes start from 0
        // again and no old part is found as a mirror.
        Active()->partsHolder->ClearParts();
        undo->actions.clear();
        grid->selector->DeselectAll();
        manager->symmetryMode = true;
        Part* left = AddTurnable(Active(), {4, 0});
        Part* right = AddTurnable(Active(), {16, 0}, "Tank", true);
        // In the second case this part lies exactly on the left one, so both have the same
        // counterpart. Turning per mirror found would turn the right part twice, to -180.
        Part* other = c.selectBothSides ? right : AddTurnable(Active(), {4, 0});
        grid->selector->Select({left, other});
        grid->ApplyOrientationChange_BuildGrid(Orientation(1, 1, 90), {0.5f, 0.5f});

        EXPECT_EQ(OrientationOf(left), Orientation(1, 1, 90));
        // A part that is selected itself turns as asked, by +90, even though it is also the mirror
        // of another selected part. Being a mirror reverses the turn just for parts outside the
        // selection.
        EXPECT_EQ(OrientationOf(right), c.selectBothSides ? Orientation(-1, 1, 90) : Orientation(-1, 1, -90));
        // Each part sits in one record before the turn and one after, at its own index.
        for (bool add : {false, true}) {
            // The indexes are gathered over all matching actions and sorted, so the test does not
            // care how they are spread over records. An index that is recorded twice still makes
            // the comparison fail.
            std::vector<int> indexes;
            for (const UndoManager::AddPart* action : undo->PartActions()) {
                if (action->add != add) continue;
                EXPECT_EQ(action->gridType, GridType::ActiveGrid);
                EXPECT_EQ(action->parts.size(), action->partIndexes.size());
                indexes.insert(indexes.end(), action->partIndexes.begin(), action->partIndexes.end());
            }
            std::sort(indexes.begin(), indexes.end());
            EXPECT_EQ(indexes, c.selectBothSides ? (std::vector<int>{0, 1}) : (std::vector<int>{0, 1, 2}))
                << "add " << add;
        }
    }
}

TEST_F(BuildGridChangesTest, MirrorPartsForChangesListEachOnceAndNoneOfTheGivenParts) {
    Part* left = AddTurnable(Active(), {4, 0});
    Part* right = AddTurnable(Active(), {16, 0}, "Tank", true);
    Part* rightInactive = AddTurnable(Inactive(), {16, 0}, "Tank", true);
    Part* leftTwin = AddTurnable(Active(), {4, 0});
    EXPECT_EQ(grid->GetMirrorParts({left, leftTwin}), (Parts{right, rightInactive, right, rightInactive}));
    EXPECT_EQ(grid->GetDistinctMirrorParts({left, leftTwin}), (Parts{right, rightInactive}));
    // The left part leads to right and rightInactive, the right part to left and leftTwin.
    // Dropping the two given parts leaves rightInactive and leftTwin.
    EXPECT_EQ(grid->GetDistinctMirrorParts({left, right}), (Parts{rightInactive, leftTwin}));
}

TEST_F(BuildGridChangesTest, NothingTurnsWithoutASelectionWithAnOutline) {
    Part* part = AddTurnable(Active(), {4, 0});
    // The part is on the grid but not selected, so there is no outline to take a pivot from; the
    // call has to leave both the part and the history as they were.
    grid->ApplyOrientationChange_BuildGrid(Orientation(1, 1, 90), {0.5f, 0.5f});
    EXPECT_EQ(OrientationOf(part), Orientation(1, 1, 0));
    EXPECT_TRUE(undo->actions.empty());
}

TEST_F(BuildGridChangesTest, TheColliderCacheFollowsTheActiveGrid) {
    Part* early = AddTurnable(Active(), {0, 0});
    AddTurnable(Inactive(), {4, 0});
    // Both parts are listed before this first step, so the cache can know them just from its start
    // and not from a change to the list.
    driver.Step();
    ASSERT_EQ(grid->buildColliders.size(), 1u) << "the active parts of the start, not the inactive ones";

    Part* part = NewPart(Active(), {2, 0}, "Tank", false,
                         {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {{0, 0}, {3, 0}, {3, 3}, {0, 3}}});
    const std::vector<CustomPolygon*> outlines = Outlines(part);
    ASSERT_EQ(outlines.size(), 3u);
    CustomPolygon* square = outlines[0];
    CustomPolygon* hidden = outlines[1];
    CustomPolygon* clickOnly = outlines[2];
    // Both flags are set before the part joins the list. They differ in effect: an outline on an
    // inactive object still gets an entry, one with colliderArea off gets none.
    hidden->sceneObject()->SetActive(false);
    clickOnly->colliderArea = false;
    Active()->partsHolder->AddParts({part});
    EXPECT_EQ(CachedPieces(square), (std::vector<Pieces>{WorldPieces(*square)}));
    EXPECT_EQ(CachedPieces(hidden), (std::vector<Pieces>{WorldPieces(*hidden)}))
        << "an inactive outline counts";
    EXPECT_TRUE(CachedPieces(clickOnly).empty());

    // A new outline is taken at once.
    square->polygonVertices = {{0, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0.5f}};
    // Assigning the corners is followed by Output, and the cache is compared straight after,
    // without a driver step.
    square->Output();
    EXPECT_EQ(CachedPieces(square), (std::vector<Pieces>{WorldPieces(*square)}));

    grid->RemoveParts(false, false, {part});
    EXPECT_TRUE(CachedPieces(square).empty());
    EXPECT_TRUE(CachedPieces(hidden).empty());
    // What is left is the single outline of the early part, so removing one part must not touch
    // the entries of another.
    ASSERT_EQ(grid->buildColliders.size(), 1u);
    EXPECT_EQ(grid->buildColliders.front()->module.Get(), Outlines(early).front());
    // If the cache still listened to the removed outline, this call would bring its entry back.
    square->Output();
    EXPECT_TRUE(CachedPieces(square).empty()) << "a removed outline is no longer followed";
}

TEST_F(BuildGridChangesTest, APartTurnedInPlaceLeavesNoGhostInTheColliderCache) {
    // The step runs the grid's start first, so the part below enters the cache through the change
    // to the list.
    driver.Step();
    Part* part = NewPart(Active(), {4, 0}, "Tank", false, {{{0, 0}, {3, 0}, {3, 1}, {0, 1}}});
    Active()->partsHolder->AddParts({part});
    const std::vector<CustomPolygon*> modules = Outlines(part);
    ASSERT_EQ(modules.size(), 2u);
    // Kept to prove that the turn changes the cached corners; without it, a cache and a part that
    // both stayed still would pass.
    const auto before = CachedPieces(modules[1]);
    grid->selector->Select({part});
    grid->ApplyOrientationChange_BuildGrid(Orientation(1, 1, 90), {0.5f, 0.5f});

    ASSERT_EQ(OrientationOf(part), Orientation(1, 1, 90));
    // Exactly one entry with the present corners is expected for each module. A leftover from
    // before the turn would appear as a second element, or as old corners.
    for (CustomPolygon* module : modules)
        EXPECT_EQ(CachedPieces(module), (std::vector<Pieces>{WorldPieces(*module)}));
    EXPECT_NE(CachedPieces(modules[1]), before);

    grid->RemoveParts(true, true, {part});
    EXPECT_TRUE(grid->buildColliders.empty());
}

TEST_F(BuildGridChangesTest, APartTurnedOntoAnotherPushesItAsideAndFreesWhatItCovered) {
    Part* tall = NewPart(Active(), {4, 0}, "Tall", false, {{{0, 0}, {1, 0}, {1, 3}, {0, 3}}});
    // Goes straight to the holder, so the overlap rule is not applied and the setup stays as laid
    // out.
    Active()->partsHolder->AddParts({tall});
    Part* beside = AddTurnable(Active(), {5, 1});     // touching the tall part's side
    Part* covered = AddTurnable(Inactive(), {4, 2});  // under its top
    grid->selector->Select({tall});
    // About (4.5, 1.5) the tall part comes to lie from (3, 1) to (6, 2).
    grid->ApplyOrientationChange_BuildGrid(Orientation(1, 1, 90), {0.5f, 0.5f});

    // Once turned, the tall part covers the part beside it, which spans (5, 1) to (6, 2), and
    // merely touches the covered one along y = 2. So one leaves the active grid and the other
    // takes its place at index 1.
    EXPECT_EQ(Active()->partsHolder->parts, (Parts{tall, covered}));
    EXPECT_EQ(Inactive()->partsHolder->parts, (Parts{beside}));
    struct Expected {
        GridType grid;
        std::vector<int> indexes;
        bool add;
    };
    // The order tells how the indexes arise: the displaced part joins the inactive grid at index 1
    // while the covered one still holds index 0, and the covered part gets active index 1 because
    // the displaced one has already left it.
    const std::vector<Expected> expected{
        {GridType::ActiveGrid, {0}, false},    // the tall part before the turn
        {GridType::ActiveGrid, {0}, true},     // and after
        {GridType::ActiveGrid, {1}, false},    // the part beside it leaves
        {GridType::InactiveGrid, {1}, true},   // for the inactive grid
        {GridType::InactiveGrid, {0}, false},  // the covered part leaves it
        {GridType::ActiveGrid, {1}, true},     // for the active grid
    };
    const std::vector<const UndoManager::AddPart*> actions = undo->PartActions();
    ASSERT_EQ(actions.size(), expected.size());
    for (std::size_t i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actions[i]->gridType, expected[i].grid);
        EXPECT_EQ(actions[i]->partIndexes, expected[i].indexes);
        EXPECT_EQ(actions[i]->add, expected[i].add);
    }
    // All six records belong to one named step, so the whole turn counts as a single change for
    // undo.
    EXPECT_EQ(undo->steps, (std::vector<std::string>{"orientation change"}));
}

TEST_F(BuildGridChangesTest, FreedPartsComeBackOnceWhatCoveredThemHasLeft) {
    Part* cover = AddTurnable(Active(), {0, 0});
    Part* first = AddTurnable(Inactive(), {0.5f, 0});
    Part* second = AddTurnable(Inactive(), {0, 0.5f});  // overlaps the first too
    // Covered by nothing and yet it stays inactive: just parts that overlap the ones passed in are
    // considered.
    Part* elsewhere = AddTurnable(Inactive(), {8, 0});
    grid->ReactivateFreedParts({cover}, true);
    EXPECT_EQ(Active()->partsHolder->parts, (Parts{cover})) << "still covered";

    grid->RemoveParts(false, false, {cover});
    // The cover is passed after it has left the grid, because its outline tells which space was
    // freed. Of the two parts there, the first in the list comes back and then blocks the second.
    grid->ReactivateFreedParts({cover}, true);
    EXPECT_EQ(Active()->partsHolder->parts, (Parts{first}));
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
    // Taken before the function is replaced, so the recording version can pass the call on and the
    // copies still reach the hold grid. Calling through the member instead would recurse without
    // end.
    const auto standIn = hold->StartImportOrDuplicate;
    hold->StartImportOrDuplicate = [&](const Parts& parts, bool forDuplicate, bool recordUndo,
                                       HoldGrid::PlacedCallback callback) {
        // The callback is tested before it is moved on in the next statement; after the move its
        // state could not be relied on.
        handed.push_back({parts, forDuplicate, recordUndo, static_cast<bool>(callback)});
        standIn(parts, forDuplicate, recordUndo, std::move(callback));
    };
    Part* inactive = AddTurnable(Inactive(), {8, 0});
    grid->selector->Select({inactive});
    grid->Duplicate();
    EXPECT_TRUE(handed.empty()) << "inactive parts are not copied";
    EXPECT_EQ(grid->selector->GetSelectedParts(), (Parts{inactive}));

    Part* tank = AddTurnable(Active(), {2, 3});
    Part* engine = AddTurnable(Active(), {2, 1}, "Engine");
    struct Case {
        float rotation;
        Vector2 offset;
    };
    // Unrotated, the copies go up and right. Both quarter turns expect the same offset, (-0.5,
    // 0.5): x changes sign and y does not.
    for (const Case& c :
         {Case{0.0f, {0.5f, 0.5f}}, Case{-90.0f, {-0.5f, 0.5f}}, Case{90.0f, {-0.5f, 0.5f}}}) {
        SCOPED_TRACE(c.rotation);
        handed.clear();
        // Empties the hold grid, so that its list can be compared with the copies of this round
        // alone.
        hold->holdGrid->partsHolder->ClearParts();
        orientation->rotation = c.rotation;
        grid->selector->DeselectAll();
        // The engine is selected before the tank, against the grid's order, with an inactive part
        // between them. The copies have to follow the selection and skip the inactive part.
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
            // World positions are compared, so the result does not depend on the parent the copies
            // hang under.
            const engine::Vector3 world = copies[i]->transform()->position();
            ExpectNear({world.x, world.y}, originals[i]->Position() + c.offset);
        }
        EXPECT_EQ(grid->selector->GetSelectedParts(), copies) << "the copies alone are selected";
        EXPECT_EQ(hold->holdGrid->partsHolder->parts, copies);
        // The originals stay on the active grid in their old order; the copies are not added to
        // it.
        EXPECT_EQ(Active()->partsHolder->parts, (Parts{tank, engine}));
    }
}

}  // namespace
}  // namespace Tavo
