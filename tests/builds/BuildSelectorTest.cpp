/*
 * Checks the selection, its overlays and the area select without a window, by reading the draw
 * calls a headless device records. The fixture wires up a small build scene and steps it once, so
 * that the overlays are registered before a test begins. A test then adds parts, changes the
 * selection or drags a rectangle, and calls Frame, which steps one more frame and sorts the
 * overlay draws into outlines by depth. Since depth is the key, overlays on different layers stay
 * apart, while two on the same layer would run together into one entry.
 */
#include "src/builds/BuildSelector.h"

#include "src/builds/AreaSelect.h"
#include "src/builds/BuildFeature.h"
#include "src/builds/BuildFields.h"
#include "src/builds/BuildGrid.h"
#include "src/builds/BuildGridSize.h"
#include "src/builds/BuildMenus.h"
#include "src/builds/BuildSceneManager.h"
#include "src/builds/BuildTutorialPopups.h"
#include "src/builds/GLDrawer.h"
#include "src/builds/HoldGrid.h"
#include "src/builds/PartGrid.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/geometry/CustomPolygon.h"
#include "src/parts/rendering/RenderSortingManager.h"
#include "src/world/staging/StageUI.h"
#include "src/world/staging/StagingDrawer.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/device/HeadlessRenderDevice.h"
#include "engine/render/materials/Material.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace Tavo {
namespace {

using engine::Vector2;
using testing::StandInRockets;
using Parts = std::vector<Part*>;

// The selection's part of a build scene over the recording renderer: a build grid (active and inactive
// grids), a hold grid, the menus, the selector and area select, and the three part layers (hold on top).
class BuildSelectionTest : public ::testing::Test {
protected:
    BuildSelectionTest() {
        BuildFields::Register();
        engine::Display::Reset();
        auto device = std::make_unique<engine::HeadlessRenderDevice>();
        // The plain pointer is taken before the move, because graphics owns the device afterwards.
        // It is good only until graphics is reset.
        recorder = device.get();
        graphics = std::make_unique<engine::Graphics>(driver.engine(), std::move(device));
        auto* cameraObject = engine::SceneObject::Create("Camera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        // Sitting on the camera's object, the drawer puts the overlays into this camera's pass,
        // the one Frame looks at.
        cameraObject->AddComponent<GLDrawer>();

        sorting = engine::SceneObject::Create("Sorting")->AddComponent<RenderSortingManager>();
        sorting->layers = {"Hold", "Active", "Inactive"};

        engine::SceneObject* root = engine::SceneObject::Create("Build");
        manager = root->AddComponent<BuildSceneManager>();
        gridSize = root->AddComponent<BuildGridSize>();
        // The mirror axis for symmetry: a point at x lands at 2 * 10 - x, so 2 becomes 18.
        gridSize->centerX = 10.0f;
        manager->buildGridSize = gridSize;
        build = root->AddComponent<BuildGrid>();
        build->activeGrid = MakeGrid("Active Grid");
        build->inactiveGrid = MakeGrid("Inactive Grid");
        hold = root->AddComponent<HoldGrid>();
        hold->holdGrid = MakeGrid("Hold Grid");
        menus = root->AddComponent<BuildMenus>();
        selector = root->AddComponent<BuildSelector>();
        selector->outlineColor = {0, 1, 0, 1};
        selector->holdGridLayer = "Hold";
        selector->activeBuildGridLayer = "Active";
        selector->inactiveBuildGridLayer = "Inactive";
        selector->renderSortingManager = sorting;
        area = root->AddComponent<AreaSelect>();
        area->layer = "Hold";
        area->renderSortingManager = sorting;
        menus->selector = selector;
        manager->buildGrid = build;
        manager->holdGrid = hold;
        manager->buildMenus = menus;
        manager->selector = selector;
        manager->areaSelect = area;

        tips = root->AddComponent<BuildTutorialPopups>();
        driver.Step();  // starts: the selector and area select join the drawer
    }
    ~BuildSelectionTest() override {
        // The body of a destructor runs before the members go, so graphics ends here while the
        // driver's engine, which it was made with, still exists. The display is static state and
        // is reset for the next test.
        graphics.reset();
        engine::Display::Reset();
    }

    static PartGrid* MakeGrid(const char* name) {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        auto* grid = object->AddComponent<PartGrid>();
        grid->partsHolder = object->AddComponent<PartHolder>();
        return grid;
    }
    // A part at `position` with one square click outline of side 1 from its origin, on the grid.
    static Part* AddPart(PartGrid* grid, Vector2 position) {
        // The parent only places the part in the scene; AddParts below enters it in the holder's
        // list.
        Part* part = StandInRockets::MakePart("Part", grid->transform());
        part->SetPosition(position);
        auto* outline =
            engine::SceneObject::Create("Outline", part->transform())->AddComponent<CustomPolygon>();
        // The order of the corners matters: the tests compare the recorded corners in sequence,
        // starting at the part's origin.
        outline->polygonVertices = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        outline->Output();
        grid->partsHolder->AddParts({part});
        return part;
    }

    // What is known of the overlay at one depth. The colour is that of the last draw seen there,
    // so it speaks for the whole outline only when one overlay uses the depth.
    struct Outline {
        std::vector<Vector2> corners;  // the disc centres
        engine::Color color;
        int lines = 0;
    };
    // The last frame's overlay draws, one outline per depth: discs give the corners, lines are counted.
    std::map<float, Outline> Frame() {
        // Clearing comes before the step, so that the recorder holds the passes of this one frame
        // and none from earlier ones.
        recorder->Clear();
        driver.Step();
        std::map<float, Outline> out;
        for (const auto& pass : recorder->passes()) {
            if (pass.pass.camera != camera) continue;
            for (const engine::DrawCall& d : pass.draws) {
                // A draw with a renderer comes from an object in the scene; the overlay drawer's
                // draws have none.
                if (d.renderer) continue;
                // The first draw at a depth creates its entry, so a frame without overlays gives
                // an empty map.
                Outline& outline = out[d.material->GetFloat("_Depth")];
                const auto& v = d.mesh->vertices();
                outline.color = d.mesh->colors().front();
                // A line is a single quad of four vertices, which tells it from a mesh of discs.
                if (v.size() == 4) {
                    ++outline.lines;
                } else {
                    // A disc takes 12 * 4 = 48 vertices and its first one is the centre. A mesh
                    // holding four discs has 192 vertices and is read at 0, 48, 96 and 144. Discs
                    // with another number of segments would need another stride here.
                    for (std::size_t at = 0; at < v.size(); at += 12 * 4)
                        outline.corners.push_back({v[at].x, v[at].y});
                }
            }
        }
        return out;
    }
    // The tests look outlines up by exact float value, so this must ask the sorting manager for
    // the same depth, 1 within the layer, as the overlays do.
    float Top(const char* layer) const { return sorting->GetGlobalDepth(1.0f, layer); }

    // Members are destroyed in reverse order, so the folder, declared before the driver, is still
    // there for that write.
    engine::testing::ScopedDataFolder data;  // the tips write their counts when the scene goes
    engine::HeadlessDriver driver;
    StandInRockets rockets;
    engine::HeadlessRenderDevice* recorder = nullptr;
    std::unique_ptr<engine::Graphics> graphics;
    engine::Camera* camera = nullptr;
    RenderSortingManager* sorting = nullptr;
    BuildSceneManager* manager = nullptr;
    BuildGridSize* gridSize = nullptr;
    BuildGrid* build = nullptr;
    HoldGrid* hold = nullptr;
    BuildMenus* menus = nullptr;
    BuildSelector* selector = nullptr;
    AreaSelect* area = nullptr;
    BuildTutorialPopups* tips = nullptr;  // counts the area selections
};

TEST_F(BuildSelectionTest, EachSelectedPartIsOutlinedAtTheTopOfItsGridsLayer) {
    Part* active = AddPart(build->activeGrid.Get(), {0, 0});
    Part* inactive = AddPart(build->inactiveGrid.Get(), {3, 0});
    Part* held = AddPart(hold->holdGrid.Get(), {6, 0});
    EXPECT_TRUE(Frame().empty()) << "nothing selected, no symmetry";

    // The selection mixes the grids in an order unlike the layers', so a layer can only come from
    // the grid that holds the part.
    selector->Select({inactive, held, active});
    const auto outlines = Frame();
    ASSERT_EQ(outlines.size(), 3u);
    const std::pair<const char*, float> expected[] = {{"Active", 0.0f}, {"Inactive", 3.0f}, {"Hold", 6.0f}};
    for (const auto& [layer, x] : expected) {
        SCOPED_TRACE(layer);
        // Stops with a clear failure where at() would throw on a missing depth.
        ASSERT_TRUE(outlines.contains(Top(layer)));
        const Outline& outline = outlines.at(Top(layer));
        EXPECT_EQ(outline.corners, (std::vector<Vector2>{{x, 0}, {x + 1, 0}, {x + 1, 1}, {x, 1}}));
        // Four corners joined by three lines would leave the outline open; the fourth leads back
        // to the first corner.
        EXPECT_EQ(outline.lines, 4) << "closed";
        EXPECT_EQ(outline.color, selector->outlineColor);
    }
}

TEST_F(BuildSelectionTest, SymmetryAddsAFaintMirroredGhostOfTheHeldParts) {
    AddPart(hold->holdGrid.Get(), {2, 0});
    manager->symmetryMode = true;
    const auto outlines = Frame();
    ASSERT_EQ(outlines.size(), 1u);
    const Outline& ghost = outlines.at(Top("Hold"));
    // Mirrored across x = 10.
    EXPECT_EQ(ghost.corners, (std::vector<Vector2>{{18, 0}, {17, 0}, {17, 1}, {18, 1}}));
    EXPECT_EQ(ghost.color, engine::Color(1, 1, 1, 0.3f));
}

TEST_F(BuildSelectionTest, EditingAStageHidesSelectionOutlinesAndColoursTheAreaLikeTheStageList) {
    Part* part = AddPart(build->activeGrid.Get(), {0, 0});
    selector->Select({part});
    auto* stagingDrawer = engine::SceneObject::Create("Stage List")->AddComponent<StagingDrawer>();
    stagingDrawer->outlineColor = {1, 0.5f, 0, 1};
    stagingDrawer->selectedRow = engine::SceneObject::Create("Row")->AddComponent<StageUI>();
    menus->stagingDrawer = stagingDrawer;
    menus->stagingMode.SetValue(true);
    // Without this the checks below could pass or fail for the wrong reason, as they depend on the
    // menus reporting that a stage is being edited.
    ASSERT_TRUE(menus->IsEditingStage());

    area->StartSelect({-1, -1});
    area->Drag({3, 4});
    const auto outlines = Frame();
    ASSERT_EQ(outlines.size(), 1u) << "only the rectangle";
    const Outline& rectangle = outlines.at(Top("Hold"));
    // The far corner is the start plus the drag, (-1 + 3, -1 + 4) = (2, 3). The rectangle goes up
    // its left side first, unlike the part outlines, which begin along the bottom.
    EXPECT_EQ(rectangle.corners, (std::vector<Vector2>{{-1, -1}, {-1, 3}, {2, 3}, {2, -1}}));
    EXPECT_EQ(rectangle.color, stagingDrawer->outlineColor);

    // Out of staging mode the selection shows again and the rectangle takes the selector's colour.
    menus->stagingMode.SetValue(false);
    const auto shown = Frame();
    // The rectangle lies on the hold layer and the part's outline on the active one, so they have
    // separate depths and count as two.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown.at(Top("Hold")).color, selector->outlineColor);
    area->CancelSelect();
    EXPECT_FALSE(area->Selecting());
    // The one left is the selected part's outline.
    EXPECT_EQ(Frame().size(), 1u) << "a cancelled rectangle is not drawn";
}

TEST_F(BuildSelectionTest, GroupPutsTheGrabbedPartFirstOnlyWhenItIsSelected) {
    Part* a = AddPart(build->activeGrid.Get(), {0, 0});
    Part* b = AddPart(build->activeGrid.Get(), {2, 0});
    Part* c = AddPart(build->activeGrid.Get(), {4, 0});
    Part* other = AddPart(build->activeGrid.Get(), {6, 0});
    selector->Select({a, b, c});
    bool took = false;
    // The grabbed part moves to the front and the others keep the order in which they were
    // selected.
    EXPECT_EQ(selector->GetGroup(c, took), (Parts{c, a, b}));
    EXPECT_TRUE(took);
    // An unselected part makes a group of its own, and took reports that the selection was not
    // used.
    EXPECT_EQ(selector->GetGroup(other, took), (Parts{other}));
    EXPECT_FALSE(took);
}

TEST_F(BuildSelectionTest, AreaSelectTakesPartsWhollyInsideAndCountsLargeAreas) {
    // The part's outline spans (0, 0) to (1, 1); the active grid holds it.
    struct Case {
        // The drag is given as an offset from the start, and uses is how far the tutorial count
        // should rise in this one case.
        const char* name;
        Vector2 start, delta;
        bool selected;
        int uses;
    };
    // The first case reaches only x = -0.5 + 1.49 = 0.99, short of the part's edge at 1. An area
    // of 2 x 2 = 4 is not counted as a use, but 2 x 2.5 = 5 is. Touching edges count as inside.
    // Drags to the left and down make the start the upper right corner: (1.5, 1.5) with (-2, -2.5)
    // covers (-0.5, -1) to (1.5, 1.5), again an area of 5.
    const Case cases[] = {
        {"misses a corner by 0.01", {-0.5f, -0.5f}, {1.49f, 2.0f}, false, 0},
        {"2 x 2", {-0.5f, -0.5f}, {2.0f, 2.0f}, true, 0},
        {"2 x 2.5", {-0.5f, -0.5f}, {2.0f, 2.5f}, true, 1},
        {"edges on the outline", {0, 0}, {1, 1}, true, 0},
        {"dragged leftwards and down", {1.5f, 1.5f}, {-2.0f, -2.5f}, true, 1},
        {"dragged leftwards, missing by 0.01", {0.99f, 1.5f}, {-2.0f, -2.0f}, false, 0},
    };
    Part* part = AddPart(build->activeGrid.Get(), {0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one part, and a selection left from the case before would hide a miss.
        selector->DeselectAll();
        // The count carries on through the cases, so only the difference tells what this one
        // added.
        const int before = tips->TimesUsed(BuildFeature::AreaSelect);
        area->StartSelect(c.start);
        EXPECT_TRUE(area->Selecting());
        area->Drag(c.delta);
        // Ending the drag is what selects the parts and counts the use.
        area->EndSelect();
        EXPECT_FALSE(area->Selecting());
        EXPECT_EQ(selector->IsSelected(part), c.selected);
        EXPECT_EQ(tips->TimesUsed(BuildFeature::AreaSelect) - before, c.uses);
    }
}

TEST_F(BuildSelectionTest, AreaSelectHandsOverOneGroupPerGridActiveFirst) {
    Part* active = AddPart(build->activeGrid.Get(), {0, 0});
    Part* inactive = AddPart(build->inactiveGrid.Get(), {0.5f, 0});
    Part* outside = AddPart(build->activeGrid.Get(), {5, 0});
    // Made without AddPart, so that it has no click outline; it must therefore be put in the
    // holder by hand.
    Part* bare = StandInRockets::MakePart("No outline", build->activeGrid->transform());
    build->activeGrid->partsHolder->AddParts({bare});
    Part* empty = AddPart(build->activeGrid.Get(), {0, 0});
    // AddPart has already run Output on the square, so the polygon without corners is put in
    // afterwards to replace it. The part stands where the first one does, which leaves the missing
    // corners as the only reason to be passed over.
    empty->GetClickPolygons().front()->polygon = std::make_shared<Polygon>(std::vector<Vector2>{});

    std::vector<Parts> groups;
    // Records the calls as well as the parts, so the test sees that the two grids come separately
    // and in which order.
    menus->OnAreaSelect = [&](const Parts& parts) { groups.push_back(parts); };
    area->StartSelect({-1, -1});
    // The rectangle covers (-1, -1) to (2, 2): the inactive part, at x 0.5 to 1.5, is inside, and
    // the one at x 5 is not.
    area->Drag({3, 3});
    area->EndSelect();
    // A part without click outlines counts as inside, an outline without corners as outside.
    EXPECT_EQ(groups, (std::vector<Parts>{{active, bare}, {inactive}}));
    (void)outside;
}

}  // namespace
}  // namespace Tavo
