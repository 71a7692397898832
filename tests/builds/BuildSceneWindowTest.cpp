// The build area and the overlay drawer in a real window at 540 x 960: the generated grid, the centre line
// and the borders where the area says; a disc and a line drawn between two part layers; the turned view.
#include "src/app/Base.h"
#include "src/builds/LineDrawer.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/rendering/PartShaders.h"
#include "src/parts/rendering/PolygonMesh.h"
#include "src/parts/rendering/RenderSortingManager.h"
#include "tests/builds/BuildSceneRig.h"
#include "tests/engine/render/DriverWindow.h"
#include "tests/parts/rendering/MeshFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Color32.h"
#include "engine/render/Display.h"
#include "engine/render/RenderFields.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/materials/Material.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Tavo {
namespace {

using engine::Color32;
using engine::SceneObject;
using engine::Vector2;

class CallbackDrawer : public LineDrawer {
public:
    std::function<void()> draw;
    void Draw() override { draw(); }
};

class BuildSceneWindow : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SortingLayers::Reset();
        screen.Open(driver);
        if (HasFatalFailure()) return;
        engine::RenderFields::Register();
        loader = testing::MakeDrawingPartsLoader();
        sorting = SceneObject::Create("Sorting")->AddComponent<RenderSortingManager>();
        sorting->layers = {"Top", "Rockets"};
    }
    // After the parts: meshes are made at once only outside a build scene.
    void MakeRig() {
        rig.emplace();
        rig->cameraManager->position.SetValue({10, 20});
        rig->cameraManager->distance.SetValue(40);
        rig->Start();
    }
    void TearDown() override {
        rig.reset();
        Base::partsLoader = nullptr;
        screen.Close();
        engine::SortingLayers::Reset();
    }

    static std::shared_ptr<engine::Sprite> Filled(Color32 fill) {
        auto texture = engine::Texture::Create(4, 4, fill);
        texture->SetFilter(engine::TextureFilter::Point);
        return engine::Sprite::Create(texture);
    }
    // A square part of one colour on a part layer.
    void Square(Vector2 from, Vector2 to, engine::Color tint, const std::string& layer) {
        SceneObject* object = SceneObject::Create("Square " + layer);
        auto* shape = object->AddComponent<testing::FixedPolygon>();
        shape->points = {from, {from.x, to.y}, to, {to.x, from.y}};
        auto* mesh = object->AddComponent<PolygonMesh>();
        mesh->polygonModule = shape;
        mesh->bounds = shape->points;
        mesh->texture.colorTex.texture = Filled({255, 255, 255, 255});
        mesh->texture.shapeTex.texture = Filled({128, 128, 128, 255});
        mesh->texture.shadowTex.texture = Filled({0, 0, 0, 0});
        mesh->type = PolygonMesh::ColorType::Local;
        mesh->colorBasic = tint;
        mesh->SetSortingLayer(layer);
    }

    Color32 At(const engine::Texture& shot, Vector2 world) const {
        const engine::Vector3 p = rig->camera->WorldToScreenPoint({world.x, world.y, 0});
        return shot.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    static bool IsGridFill(Color32 c) { return c.r > 25 && c.r < 70 && c.b > 85 && c.b < 140; }
    static bool IsBorder(Color32 c) { return c.r < 25 && c.g < 30 && c.b < 50; }
    static bool IsCentreLine(Color32 c) { return c.r > 200 && c.g > 150 && c.b < 120; }

    engine::HeadlessDriver driver;
    engine::testing::DriverWindow screen;
    PartsLoader* loader = nullptr;
    RenderSortingManager* sorting = nullptr;
    std::optional<testing::BuildSceneRig> rig;
};

TEST_F(BuildSceneWindow, TheAreaShowsAndTheOverlayLiesBetweenPartLayers) {
    ASSERT_EQ(engine::Display::width(), 540);
    ASSERT_EQ(engine::Display::height(), 960);
    // Red parts lower, blue ones higher; the overlay at the top of the lower layer's slice.
    Square({2, 28}, {6, 32}, {1, 0, 0, 1}, "Rockets");
    Square({6, 28}, {9, 32}, {0, 0, 1, 1}, "Top");
    Square({12, 35}, {14, 37}, {1, 0, 0, 1}, "Rockets");
    Square({15, 35}, {17, 37}, {0, 0, 1, 1}, "Top");
    MakeRig();
    const float depth = sorting->GetGlobalDepth(1, "Rockets");
    CallbackDrawer overlay;
    overlay.draw = [depth] {
        GLDrawer::DrawCircle({6, 30}, 1.5f, 24, {0, 1, 0, 1}, depth);
        GLDrawer::DrawLine({11, 36, 0}, {18, 36, 0}, {1, 1, 1, 1}, 0.4f, depth);
    };
    GLDrawer::Register(&overlay);

    const auto shot = screen.Frames(driver, 3, "build-area");
    ASSERT_TRUE(shot);

    // The grid inside the area, away from its lines; brighter lines across a row of it.
    EXPECT_TRUE(IsGridFill(At(*shot, {4.25f, 10.25f}))) << At(*shot, {4.25f, 10.25f}).r;
    int linePixels = 0;
    for (float x = 1.0f; x < 9.0f; x += 0.01f)
        if (At(*shot, {x, 12.25f}).b > 150) ++linePixels;
    EXPECT_GT(linePixels, 10);
    // The centre line at x 10, up the whole view.
    for (float y : {2.0f, 15.0f, 40.0f}) {
        EXPECT_TRUE(IsCentreLine(At(*shot, {10, y}))) << y;
        EXPECT_FALSE(IsCentreLine(At(*shot, {10.6f, y}))) << y;
    }
    // The borders just outside the area on three sides.
    for (Vector2 p : {Vector2{-1.5f, 15}, Vector2{21.5f, 15}, Vector2{5, -1.5f}, Vector2{15, -1.5f}})
        EXPECT_TRUE(IsBorder(At(*shot, p))) << p.x << ", " << p.y;
    EXPECT_FALSE(IsBorder(At(*shot, {0.5f, 15})));
    EXPECT_FALSE(IsBorder(At(*shot, {19.5f, 15})));

    // The disc covers the lower red part and the grid, and hides under the higher blue one.
    const Color32 discOverRed = At(*shot, {5.2f, 30});
    EXPECT_GT(discOverRed.g, 200);
    EXPECT_LT(discOverRed.r, 40);
    const Color32 discUnderBlue = At(*shot, {6.8f, 30});
    EXPECT_GT(discUnderBlue.b, 200);
    EXPECT_LT(discUnderBlue.g, 40);
    EXPECT_LT(At(*shot, {6, 31.7f}).g, 40) << "the disc ends at its radius";
    EXPECT_GT(At(*shot, {4, 29}).r, 200) << "red outside the disc";
    // The line likewise.
    const Color32 lineOverRed = At(*shot, {13, 36});
    EXPECT_GT(lineOverRed.g, 200);
    EXPECT_GT(lineOverRed.r, 200);
    const Color32 lineUnderBlue = At(*shot, {16, 36});
    EXPECT_GT(lineUnderBlue.b, 200);
    EXPECT_LT(lineUnderBlue.r, 40);
    EXPECT_GT(At(*shot, {11.5f, 36}).b, 200) << "white over the grid";
    EXPECT_GT(At(*shot, {13, 35.4f}).r, 200) << "the part below the line's width";
    EXPECT_LT(At(*shot, {13, 35.4f}).g, 40);
    GLDrawer::Unregister(&overlay);
}

TEST_F(BuildSceneWindow, TurnedTheCentreLineLiesAcross) {
    MakeRig();
    driver.Step();  // the device's own orientation is taken first
    rig->orientation->SetOrientation(-90, false);
    const auto shot = screen.Frames(driver, 3, "build-area-turned");
    ASSERT_TRUE(shot);
    std::optional<float> row;
    for (float y : {15.0f, 20.0f, 25.0f}) {
        const engine::Vector3 p = rig->camera->WorldToScreenPoint({10, y, 0});
        if (!row) row = p.y;
        EXPECT_NEAR(p.y, *row, 0.5f) << "one screen row";
        EXPECT_TRUE(IsCentreLine(shot->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)))) << y;
    }
    // Straight above and below that row: the grid, not the line.
    const engine::Vector3 mid = rig->camera->WorldToScreenPoint({10, 20, 0});
    for (int offset : {-12, 12}) {
        const Color32 off = shot->GetPixel(static_cast<int>(mid.x), static_cast<int>(mid.y) + offset);
        EXPECT_FALSE(IsCentreLine(off)) << offset;
        EXPECT_GT(off.b, off.r + 30) << offset;
    }
}

}  // namespace
}  // namespace Tavo
