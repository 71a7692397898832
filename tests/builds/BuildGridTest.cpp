#include "src/builds/BuildGrid.h"

#include "src/builds/BuildFields.h"
#include "src/builds/BuildGridSize.h"
#include "src/app/services/CareerManager.h"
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
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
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
    grid->selector->Select({b, off, a});
    EXPECT_EQ(grid->GetSelectedParts(), (Parts{b, a}));
}

TEST_F(BuildGridTest, MirrorPartsSitMirroredAcrossTheCentreLine) {
    Part* onLine = AddPart(Active(), {10, 3});
    Part* left = AddPart(Active(), {4, 0});
    Part* right = AddPart(Active(), {16, 0}, "Tank", true);
    Part* rightInactive = AddPart(Inactive(), {16.005f, 0}, "Tank", true);
    AddPart(Active(), {16, 0.5f}, "Tank", true);  // too high
    AddPart(Active(), {16, 0}, "Tank");           // not mirrored
    AddPart(Active(), {16, 0}, "Engine", true);   // another part

    EXPECT_TRUE(grid->GetMirrorParts({onLine}).empty()) << "never its own mirror";
    EXPECT_EQ(grid->GetMirrorParts({left}), (Parts{right, rightInactive}))
        << "both counterparts, active first";
    EXPECT_EQ(grid->GetMirrorParts({right}), (Parts{left}));
    EXPECT_EQ(grid->GetMirrorParts({left, right}), (Parts{right, rightInactive, left}));
}

TEST_F(BuildGridTest, RaycastFindsActivePartsBeforeInactiveOnes) {
    Part* inactive = AddPart(Inactive(), {0, 0});
    PartPolygonHit hit{nullptr, nullptr};
    ASSERT_TRUE(grid->RaycastParts({0.5f, 0.5f}, hit));
    EXPECT_EQ(hit.part, inactive);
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
        MagnetPoint& point = part->sceneObject()->AddComponent<MagnetModule>()->points.emplace_back();
        point.position.x.input = "1";
        point.position.y.input = "0";
        return std::pair{part, mesh};
    };
    auto [a, meshA] = withMagnet({0, 0});
    auto [b, meshB] = withMagnet({0, 0});  // its point sits on a's
    auto [c, meshC] = withMagnet({5, 0});
    const auto occupied = [](Part* part) {
        return part->GetModules<MagnetModule>().front()->points[0].occupied;
    };

    Active()->AddParts({a, c});
    Active()->AddPartAtIndex(1, b);
    EXPECT_EQ(Active()->partsHolder->parts, (Parts{a, b, c}));
    for (Part* part : {a, b, c}) EXPECT_EQ(part->transform()->parent(), Active()->transform());
    EXPECT_EQ(meshB->sortingLayer, "Parts");
    EXPECT_TRUE(occupied(a) && occupied(b));
    EXPECT_FALSE(occupied(c));

    Active()->RemovePartAtIndex(0);
    EXPECT_FALSE(occupied(b)) << "refreshed after removal by index";
    Active()->AddParts({a});
    Active()->RemoveParts({b});
    EXPECT_FALSE(occupied(a));
    EXPECT_TRUE(b->sceneObject()) << "removed, not destroyed";

    const engine::Ref<Part> kept = a;
    Active()->DestroyParts();
    driver.Step();
    EXPECT_TRUE(Active()->partsHolder->parts.empty());
    EXPECT_FALSE(kept);
    engine::DestroyImmediate(b->sceneObject());
    (void)meshA;
    (void)meshC;
}

// The build scene around the grid: its manager, a staging with no stages yet, an undo history that keeps
// its records and a cheats menu with every switch off.
class BuildGridPlacementTest : public BuildGridTest {
protected:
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
    ~BuildGridPlacementTest() override { World::CheatsMenu::main = nullptr; }

    // A part placed as the hold grid drops one.
    Part* Drop(Vector2 position, Vector2 size = {1, 1}, const std::string& name = "Tank") {
        Part* part = MakeBox(position, size, name);
        grid->AddParts(true, true, true, {part});
        return part;
    }
    const Parts& ActiveParts() const { return Active()->partsHolder->parts; }
    const Parts& InactiveParts() const { return Inactive()->partsHolder->parts; }

    using Record = testing::RecordingUndoManager::PartRecord;
    std::vector<Record> Records() const { return undo->PartRecords(); }

    BuildSceneManager* manager = nullptr;
    Staging* staging = nullptr;
    testing::RecordingUndoManager* undo = nullptr;
    World::CheatsMenu* cheats = nullptr;
};

TEST_F(BuildGridPlacementTest, OlderPartsGiveWayOnlyToAPenetrationOfTheRulesDepth) {
    struct Case {
        float penetration;
        bool olderActive;
    };
    for (const Case c : {Case{0.1f, false}, Case{0.05f, true}, Case{0.0f, true}}) {
        SCOPED_TRACE(c.penetration);
        for (Part* part : Parts(ActiveParts())) engine::DestroyImmediate(part->sceneObject());
        for (Part* part : Parts(InactiveParts())) engine::DestroyImmediate(part->sceneObject());
        Active()->partsHolder->ClearParts();
        Inactive()->partsHolder->ClearParts();
        undo->actions.clear();

        Part* older = Drop({2, 2});
        Part* newer = Drop({3 - c.penetration, 2});
        EXPECT_EQ(ActiveParts(), c.olderActive ? (Parts{older, newer}) : (Parts{newer}));
        EXPECT_EQ(InactiveParts(), c.olderActive ? Parts{} : (Parts{older}));
        std::vector<Record> expected{{GridType::ActiveGrid, {0}, true}, {GridType::ActiveGrid, {1}, true}};
        if (!c.olderActive) {
            expected.push_back({GridType::ActiveGrid, {0}, false});
            expected.push_back({GridType::InactiveGrid, {0}, true});
        }
        EXPECT_EQ(Records(), expected);
    }
}

TEST_F(BuildGridPlacementTest, RemovingACoverBringsBackOnlyTheEarlierOfTwoOverlappingParts) {
    Part* first = Drop({2, 2});
    Part* second = Drop({2.5f, 2});
    Part* cover = Drop({1.5f, 1.5f}, {3, 2});
    ASSERT_EQ(ActiveParts(), (Parts{cover}));
    ASSERT_EQ(InactiveParts(), (Parts{first, second}));

    undo->actions.clear();
    grid->RemoveParts(true, true, {cover});
    EXPECT_EQ(ActiveParts(), (Parts{first}));
    EXPECT_EQ(InactiveParts(), (Parts{second}));
    EXPECT_EQ(Records(), (std::vector<Record>{{GridType::ActiveGrid, {0}, false},
                                              {GridType::InactiveGrid, {0}, false},
                                              {GridType::ActiveGrid, {0}, true}}));
    EXPECT_TRUE(cover->sceneObject()) << "taken off, not destroyed";
    EXPECT_EQ(grid->GetOverlappedInactiveParts({second}), (Parts{second}))
        << "an inactive part overlaps itself";
    engine::DestroyImmediate(cover->sceneObject());
}

TEST_F(BuildGridPlacementTest, CheatsLetPartsClipAndStayOutsideTheArea) {
    cheats->settings.partClipping = true;
    Part* older = Drop({2, 2});
    Part* newer = Drop({2.5f, 2});
    EXPECT_EQ(ActiveParts(), (Parts{older, newer}));

    cheats->settings.infiniteBuildArea = true;
    Part* outside = Drop({-5, -7});
    EXPECT_EQ(outside->Position(), Vector2(-5, -7));
    cheats->settings.infiniteBuildArea = false;
    Part* clamped = Drop({-5, -7});
    EXPECT_EQ(clamped->Position(), Vector2(0, 0));
}

TEST_F(BuildGridPlacementTest, APartNotUnlockedLandsInactiveAndDisplacesNothing) {
    struct Career : CareerManager {
        bool HasPart(const Part& part) const override { return part.sceneObject()->name() != "Locked"; }
    };
    engine::SceneObject::Create("Career")->AddComponent<Career>();
    Part* older = Drop({2, 2});
    Part* locked = Drop({2.5f, 2}, {1, 1}, "Locked");
    EXPECT_EQ(ActiveParts(), (Parts{older}));
    EXPECT_EQ(InactiveParts(), (Parts{locked}));
    EXPECT_EQ(Records(),
              (std::vector<Record>{{GridType::ActiveGrid, {0}, true}, {GridType::InactiveGrid, {0}, true}}));

    // Freed, it is still locked: it goes back to the inactive grid's end.
    Part* other = MakeBox({8, 8});
    Inactive()->AddParts({other});
    grid->ActivateFreeParts({locked, other}, false);
    EXPECT_EQ(ActiveParts(), (Parts{older, other}));
    EXPECT_EQ(InactiveParts(), (Parts{locked}));
    CareerManager::main = nullptr;
}

TEST_F(BuildGridPlacementTest, GroupsAreClampedOntoTheAreaInHalfSteps) {
    struct Case {
        const char* name;
        Vector2 position;
        Vector2 size;
        Vector2 moved;
    };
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
    EXPECT_NEAR(a->Position().x, 0.2f, 1e-5f);
    EXPECT_NEAR(b->Position().x, 4.5f, 1e-5f);
    engine::DestroyImmediate(a->sceneObject());
    engine::DestroyImmediate(b->sceneObject());
}

TEST_F(BuildGridPlacementTest, AdditionsAndRemovalsAreRecordedAsOneActionPerGrid) {
    Parts placed;
    for (int i = 0; i < 5; ++i) placed.push_back(Drop({2.0f * static_cast<float>(i), 0}));
    Part* off = MakeBox({0, 10});
    grid->AddParts(false, false, true, {off});
    undo->actions.clear();

    const Parts three{MakeBox({0, 4}), MakeBox({2, 4}), MakeBox({4, 4})};
    grid->AddParts(true, true, true, three);
    ASSERT_EQ(undo->PartActions().size(), 1u);
    const UndoManager::AddPart& added = *undo->PartActions().front();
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
    EXPECT_EQ(Records(), (std::vector<Record>{{GridType::ActiveGrid, {3, 1}, false},
                                              {GridType::InactiveGrid, {0}, false}}));
    EXPECT_EQ(undo->PartActions()[0]->parts[0].position, Vector2(6, 0));
    EXPECT_EQ(ActiveParts(), (Parts{placed[0], placed[2], placed[4], three[0], three[1], three[2]}));
    EXPECT_TRUE(InactiveParts().empty());

    undo->actions.clear();
    grid->RemoveParts(false, false, {placed[0]});
    EXPECT_TRUE(undo->actions.empty()) << "asked not to record";
    for (Part* part : {placed[0], placed[1], placed[3], off}) engine::DestroyImmediate(part->sceneObject());
}

TEST_F(BuildGridPlacementTest, PartRecordsKeepTheStagePlacesOfTheirParts) {
    Part* a = Drop({0, 0});
    Part* b = Drop({2, 0});
    Part* c = Drop({4, 0});
    staging->InsertStage(std::make_shared<Stage>(1, Parts{c, b}), false, -1);
    staging->InsertStage(std::make_shared<Stage>(2, Parts{a}), false, -1);
    staging->InsertStage(std::make_shared<Stage>(3, Parts{b}), false, -1);
    undo->actions.clear();

    undo->RecordRemoveParts({b, a, c}, false, false);
    ASSERT_EQ(undo->PartActions().size(), 1u);
    const UndoManager::AddPart& record = *undo->PartActions().front();
    EXPECT_EQ(record.partIndexes, (std::vector<int>{1, 0, 2}));
    using Fix = UndoManager::AddPart::StageFix;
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

}  // namespace
}  // namespace Tavo
