// The selection's overlays in a real window at 540 x 960: a selected part's outline, a selected inactive
// part's outline, the area rectangle while dragging, and the faint mirrored ghost of held parts.
#include "src/builds/AreaSelect.h"
#include "src/builds/BuildGrid.h"
#include "src/builds/BuildMenus.h"
#include "src/builds/BuildSelector.h"
#include "src/builds/HoldGrid.h"
#include "src/builds/PartGrid.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/geometry/CustomPolygon.h"
#include "src/parts/rendering/RenderSortingManager.h"
#include "tests/builds/BuildSceneRig.h"
#include "tests/engine/render/DriverWindow.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Color32.h"
#include "engine/render/Display.h"
#include "engine/render/RenderFields.h"
#include "engine/render/SortingLayers.h"

#include <gtest/gtest.h>

#include <optional>

namespace Tavo {
namespace {

using engine::Color32;
using engine::SceneObject;
using engine::Vector2;

// Puts a build selection together on top of the rig's scene and reads the result from the pixels
// of a window picture. The component pointers are set in SetUp and never deleted here; rig is
// optional so that TearDown can end it before the window closes.
class BuildSelectionWindow : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SortingLayers::Reset();
        screen.Open(driver);
        // A fatal assertion leaves only the function it stands in, so SetUp has to look for one
        // itself and stop before it builds a scene on a window that failed to open.
        if (HasFatalFailure()) return;
        engine::RenderFields::Register();
        sorting = SceneObject::Create("Sorting")->AddComponent<RenderSortingManager>();
        // The names must match the layer names given to the selector and the area select below,
        // which place their overlays by them.
        sorting->layers = {"Hold", "Active", "Inactive"};
        rig.emplace();
        rig->cameraManager->position.SetValue({10, 20});
        rig->cameraManager->distance.SetValue(40);
        rig->Start();

        SceneObject* root = SceneObject::Create("Build");
        build = root->AddComponent<BuildGrid>();
        build->activeGrid = MakeGrid("Active Grid");
        build->inactiveGrid = MakeGrid("Inactive Grid");
        hold = root->AddComponent<HoldGrid>();
        hold->holdGrid = MakeGrid("Hold Grid");
        menus = root->AddComponent<BuildMenus>();
        selector = root->AddComponent<BuildSelector>();
        selector->outlineColor = {0, 1, 0, 1};
        selector->width = 0.3f;
        selector->holdGridLayer = "Hold";
        selector->activeBuildGridLayer = "Active";
        selector->inactiveBuildGridLayer = "Inactive";
        area = root->AddComponent<AreaSelect>();
        area->width = 0.3f;
        area->layer = "Hold";
        menus->selector = selector;
        // The rig's manager knows only the camera and the grid size until these links are set, so
        // they go in before the test steps a frame.
        rig->manager->buildGrid = build;
        rig->manager->holdGrid = hold;
        rig->manager->buildMenus = menus;
        rig->manager->selector = selector;
        rig->manager->areaSelect = area;
    }
    // Runs even when SetUp stopped early; resetting an empty optional does nothing. The sorting
    // layers are static state, so they are reset on both sides of a test to keep its layers out of
    // the next one.
    void TearDown() override {
        rig.reset();
        screen.Close();
        engine::SortingLayers::Reset();
    }

    static PartGrid* MakeGrid(const char* name) {
        SceneObject* object = SceneObject::Create(name);
        auto* grid = object->AddComponent<PartGrid>();
        grid->partsHolder = object->AddComponent<PartHolder>();
        return grid;
    }
    // A tank-shaped part: a click outline of the size from its origin.
    static Part* AddPart(PartGrid* grid, Vector2 position, Vector2 size) {
        Part* part = testing::StandInRockets::MakePart("Tank", grid->transform());
        part->SetPosition(position);
        // The outline is a child of the part, so its vertices are relative to the part's position:
        // a part at (2, 10) of size (3, 6) has its corners at (2, 10), (5, 10), (5, 16) and (2,
        // 16).
        auto* outline = SceneObject::Create("Outline", part->transform())->AddComponent<CustomPolygon>();
        outline->polygonVertices = {{0, 0}, {size.x, 0}, size, {0, size.y}};
        outline->Output();
        grid->partsHolder->AddParts({part});
        return part;
    }

    Color32 At(const engine::Texture& shot, Vector2 world) const {
        // The point lies on the plane z = 0 and is projected with the camera as it stands now, so
        // the camera must not move between taking the picture and reading it. The casts drop the
        // fraction to give a pixel index.
        const engine::Vector3 p = rig->camera->WorldToScreenPoint({world.x, world.y, 0});
        return shot.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // The selector's pure green passes with room for blending at the edges, while white fails on
    // red and blue.
    static bool IsOutline(Color32 c) { return c.g > 200 && c.r < 60 && c.b < 60; }
    static bool IsWhite(Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; }

    engine::HeadlessDriver driver;
    engine::testing::DriverWindow screen;
    testing::StandInRockets rockets;
    RenderSortingManager* sorting = nullptr;
    std::optional<testing::BuildSceneRig> rig;
    BuildGrid* build = nullptr;
    HoldGrid* hold = nullptr;
    BuildMenus* menus = nullptr;
    BuildSelector* selector = nullptr;
    AreaSelect* area = nullptr;
};

TEST_F(BuildSelectionWindow, OutlinesTheAreaAndTheMirroredGhost) {
    ASSERT_EQ(engine::Display::width(), 540);
    Part* tank = AddPart(build->activeGrid.Get(), {2, 10}, {3, 6});
    Part* inactive = AddPart(build->inactiveGrid.Get(), {2, 25}, {3, 3});
    AddPart(hold->holdGrid.Get(), {3, 32}, {2, 2});
    // The held part is left out on purpose, so that its ghost is the one overlay it causes.
    selector->Select({tank, inactive});
    rig->manager->symmetryMode = true;
    area->StartSelect({12, 8});
    // The argument is an offset from the start, not a corner. The drag is left unfinished because
    // the rectangle shows only while selecting.
    area->Drag({5, 10});

    const auto shot = screen.Frames(driver, 3, "build-selection");
    ASSERT_TRUE(shot);

    // The tank's outline on its edges and corners, nothing inside.
    for (Vector2 p : {Vector2{2, 13}, Vector2{5, 13}, Vector2{3.5f, 10}, Vector2{3.5f, 16}, Vector2{5, 16}})
        EXPECT_TRUE(IsOutline(At(*shot, p))) << p.x << ", " << p.y;
    // The last two points lie 0.6 from the nearest edge, twice the outline's width of 0.3, so a
    // filled or much too wide outline would be caught.
    for (Vector2 p : {Vector2{3.5f, 13}, Vector2{2.6f, 11}, Vector2{4.4f, 15}})
        EXPECT_FALSE(IsOutline(At(*shot, p))) << p.x << ", " << p.y;
    // The inactive part outlined alike.
    EXPECT_TRUE(IsOutline(At(*shot, {2, 26.5f})));
    EXPECT_TRUE(IsOutline(At(*shot, {3.5f, 28})));
    EXPECT_FALSE(IsOutline(At(*shot, {3.5f, 26.5f})));
    // The rectangle from (12, 8) to (17, 18) in the selector's colour.
    for (Vector2 p : {Vector2{12, 13}, Vector2{17, 13}, Vector2{14.5f, 8}, Vector2{14.5f, 18}})
        EXPECT_TRUE(IsOutline(At(*shot, p))) << p.x << ", " << p.y;
    EXPECT_FALSE(IsOutline(At(*shot, {14.5f, 13})));
    // The held part itself is not selected; its ghost is mirrored across x = 10, to 15..17, and faint.
    EXPECT_FALSE(IsOutline(At(*shot, {3, 33})));
    // The held part spans x 3 to 5, and 20 - x takes that to 17 and 15. Height 33 is halfway up,
    // so x 17 and 15 hit the ghost's sides and x 16 its empty middle. The ghost blends with what
    // lies behind it, hence a comparison with the pixel beside it instead of a fixed colour.
    const Color32 ghost = At(*shot, {17, 33});
    const Color32 beside = At(*shot, {16, 33});
    EXPECT_GT(ghost.r, beside.r + 30) << "lighter than the grid";
    EXPECT_FALSE(IsWhite(ghost)) << "but faint";
    EXPECT_GT(At(*shot, {15, 33}).r, beside.r + 30);
}

}  // namespace
}  // namespace Tavo
