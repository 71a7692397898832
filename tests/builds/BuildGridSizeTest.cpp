/*
 * Checks the build area's bounds test, its finite and infinite layouts and the choice of grid
 * picture. Every test begins with a rig that is started and stepped once over a finite area of 20
 * by 100. ToggleInfinite flips one cheat that both the grid size and the build camera follow, so a
 * second call leads back to the finite area. Nothing is drawn: the tests read the sprites' local
 * positions, scales and tiled sizes.
 */
#include "src/builds/BuildGridSize.h"

#include "src/world/scene/BuildFeatureFlags.h"
#include "tests/builds/BuildSceneRig.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <limits>

namespace Tavo {
namespace {

using engine::Vector2;
using engine::Vector3;

class BuildArea : public ::testing::Test {
protected:
    BuildArea() {
        rig.Start();
        driver.Step();  // the camera listens to the cheats from its start
    }

    static Vector3 At(const engine::SpriteRenderer* sprite) { return sprite->transform()->localPosition(); }
    static Vector3 Scale(const engine::SpriteRenderer* sprite) { return sprite->transform()->localScale(); }
    // The tests read the results straight after this call without stepping the driver, so the
    // change has to reach the grid and the camera within the toggle itself.
    void ToggleInfinite() { rig.cheats->Toggle(&World::CheatSettings::infiniteBuildArea); }

    // Declared before the rig, so the driver exists first and is destroyed last.
    engine::HeadlessDriver driver;
    testing::BuildSceneRig rig;
};

TEST_F(BuildArea, InsideGridIsStrictlyWithinTheMarginAndEverywhereWhenInfinite) {
    struct Case {
        Vector2 point;
        bool inside;
    };
    // A margin of 0.3 widens the area on each side, so x runs from -0.3 to 20.3 and y from -0.3 to
    // 100.3, both ends excluded: -0.29 is inside, -0.3 is not.
    const Case cases[] = {
        {{-0.29f, 50}, true},  {{-0.3f, 50}, false},  {{20.31f, 50}, false}, {{20.29f, 50}, true},
        {{10, -0.31f}, false}, {{10, 100.29f}, true}, {{10, 100.3f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rig.grid->InsideGrid(c.point, 0.3f), c.inside) << c.point.x << ", " << c.point.y;
    // In the area's own frame.
    rig.grid->transform()->SetPosition({5, 0, 0});
    // With the area moved 5 to the right, x = 25.2 is 20.2 in its frame, within 20.3, while 4.6 is
    // -0.4, beyond -0.3.
    EXPECT_TRUE(rig.grid->InsideGrid({25.2f, 50}, 0.3f));
    EXPECT_FALSE(rig.grid->InsideGrid({4.6f, 50}, 0.3f));
    ToggleInfinite();
    EXPECT_TRUE(rig.grid->InsideGrid({-1000, 5000}, 0.3f));
}

TEST_F(BuildArea, TheFiniteAreaLaysOutItsGridCentreLineAndBorders) {
    BuildGridSize& grid = *rig.grid;
    EXPECT_EQ(grid.size.Value(), Vector2(20, 100));
    EXPECT_EQ(grid.centerX, 10.0f);
    EXPECT_EQ(grid.gridSprite->tiledSize(), Vector2(20, 100));
    EXPECT_EQ(At(grid.gridSprite.Get()), Vector3(0, 0, 0));
    EXPECT_EQ(At(grid.centerMarker.Get()), Vector3(10, 0, 0));
    // The marker's picture is one unit high, so its y scale is the height of the line.
    EXPECT_EQ(Scale(grid.centerMarker.Get()).y, 100.0f);
    // Borders are placed by their centres and are 100 thick: the left one spans -100 to 0 and the
    // right one 20 to 120, so both touch the area without covering it.
    EXPECT_EQ(At(grid.border_Left.Get()), Vector3(-50, 50, 0));
    EXPECT_EQ(At(grid.border_Right.Get()), Vector3(70, 50, 0));
    EXPECT_EQ(Scale(grid.border_Right.Get()), Vector3(100, 100, 1));
    EXPECT_EQ(At(grid.border_Bottom.Get()), Vector3(10, -50, 0));
    EXPECT_EQ(At(grid.border_Top.Get()), Vector3(10, 150, 0));
    // The top border is 20 + 100 + 100 wide, so it also closes the corners above the side borders.
    EXPECT_EQ(Scale(grid.border_Top.Get()), Vector3(220, 100, 1));
    for (const auto* border :
         {grid.border_Left.Get(), grid.border_Right.Get(), grid.border_Bottom.Get(), grid.border_Top.Get()})
        EXPECT_TRUE(border->sceneObject()->activeSelf());
    // The generated pictures: the grid repeats a unit tile, the borders are unit squares.
    ASSERT_TRUE(grid.gridSprite->sprite());
    EXPECT_EQ(grid.gridSprite->sprite()->size(), Vector2(1, 1));
    EXPECT_EQ(grid.gridSprite->sprite()->texture()->wrap(), engine::TextureWrap::Repeat);
    ASSERT_TRUE(grid.border_Top->sprite());
    EXPECT_EQ(grid.border_Top->sprite()->size(), Vector2(1, 1));
    ASSERT_TRUE(grid.centerMarker->sprite());
    EXPECT_EQ(grid.centerMarker->sprite()->size().y, 1.0f);
}

TEST_F(BuildArea, TheInfiniteAreaHidesTheBordersKeepsTheCentreAndDoublesTheZoom) {
    EXPECT_EQ(rig.buildCamera->MaxDistance(), 60.0f);
    ToggleInfinite();
    BuildGridSize& grid = *rig.grid;
    // A size of zero stands for the infinite area, so code that divides by the size or clamps to
    // it has to check for this first. The centre line stays at 10, which keeps mirroring possible.
    EXPECT_EQ(grid.size.Value(), Vector2(0, 0));
    EXPECT_EQ(BuildGridSize::GetBuildAreaSize(true), Vector2(0, 0));
    EXPECT_EQ(BuildGridSize::GetBuildAreaSize(false), Vector2(20, 100));
    EXPECT_EQ(grid.centerX, 10.0f);
    EXPECT_EQ(grid.gridSprite->tiledSize(), Vector2(120, 240));
    EXPECT_EQ(Scale(grid.centerMarker.Get()).y, 240.0f);
    for (const auto* border :
         {grid.border_Left.Get(), grid.border_Right.Get(), grid.border_Bottom.Get(), grid.border_Top.Get()})
        EXPECT_FALSE(border->sceneObject()->activeSelf());
    EXPECT_EQ(rig.buildCamera->MaxDistance(), 120.0f);

    // Zoomed out past the finite maximum and its band: back off, the distance is in the band at once.
    rig.buildCamera->SetCameraDistance(100.0f);
    EXPECT_EQ(rig.buildCamera->CameraDistance(), 100.0f);
    ToggleInfinite();
    // The distance of 100 was allowed under the maximum of 120. Under the finite maximum of 60 it
    // drops to 70, 10 above that maximum, and not to 60 itself.
    EXPECT_EQ(rig.buildCamera->CameraDistance(), 70.0f);
    EXPECT_TRUE(grid.border_Left->sceneObject()->activeSelf());
    EXPECT_EQ(grid.gridSprite->tiledSize(), Vector2(20, 100));
}

TEST_F(BuildArea, TheNewBuildSwitchPicksTheOtherGrid) {
    const auto oldGrid = rig.grid->gridSprite->sprite();
    rig.grid->Initialize();
    EXPECT_EQ(rig.grid->gridSprite->sprite(), oldGrid) << "switched off in this game";
    // The flag is a negative, so false is what turns the other grid on. Initialize follows because
    // it makes the choice of picture.
    World::BuildFeatureFlags::ScopedOverride newBuild(World::BuildFeatureFlags::DisableNewBuild, false);
    rig.grid->Initialize();
    ASSERT_TRUE(rig.grid->newBackgroundTest);
    EXPECT_EQ(rig.grid->gridSprite->sprite(), rig.grid->newBackgroundTest);
}

}  // namespace
}  // namespace Tavo
