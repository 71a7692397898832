// The hold grid in a real window at 540 x 960: a blue capsule held near a red two-tank rocket snaps onto
// the top tank's magnet, and green discs mark the free magnet points of the rocket and of the held part,
// none where two points touch. The discs lie under the rocket's parts, so only their outer halves show.
#include "src/app/Base.h"
#include "src/builds/BuildGrid.h"
#include "src/builds/HoldGrid.h"
#include "src/builds/PartGrid.h"
#include "src/parts/Part.h"
#include "src/parts/PartHolder.h"
#include "src/parts/PartsLoader.h"
#include "src/parts/geometry/CustomPolygon.h"
#include "src/parts/modules/MagnetModule.h"
#include "src/parts/rendering/PartShaders.h"
#include "src/parts/rendering/PolygonMesh.h"
#include "src/parts/rendering/RenderSortingManager.h"
#include "tests/builds/BuildSceneRig.h"
#include "tests/engine/render/DriverWindow.h"
#include "tests/parts/rendering/MeshFixture.h"
#include "tests/parts/StandInRockets.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Color32.h"
#include "engine/render/Display.h"
#include "engine/render/RenderFields.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/materials/Material.h"

#include <gtest/gtest.h>

#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Color32;
using engine::SceneObject;
using engine::Vector2;

std::string Number(float v) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

class HoldGridWindow : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SortingLayers::Reset();
        screen.Open(driver);
        if (HasFatalFailure()) return;
        engine::RenderFields::Register();
        loader = testing::MakeDrawingPartsLoader();
        sorting = SceneObject::Create("Sorting")->AddComponent<RenderSortingManager>();
        sorting->layers = {"Hold", "Parts", "Inactive"};

        SceneObject* root = SceneObject::Create("Build");
        build = root->AddComponent<BuildGrid>();
        build->activeGrid = MakeGrid("Active Grid", "Parts");
        build->inactiveGrid = MakeGrid("Inactive Grid", "Inactive");
        hold = root->AddComponent<HoldGrid>();
        hold->holdGrid = MakeGrid("Hold Grid", "Hold");
        hold->buildGrid = build;
        hold->buildLayer = "Parts";
        hold->holdLayer = "Hold";
        hold->renderSortingManager = sorting;
        hold->magnetIconRadius = 0.5f;
        hold->magnetIconColor = {0, 1, 0, 1};
    }
    void TearDown() override {
        rig.reset();
        Base::partsLoader = nullptr;
        screen.Close();
        engine::SortingLayers::Reset();
    }
    // After the parts: meshes are made at once only outside a build scene.
    void MakeRig() {
        rig.emplace();
        rig->cameraManager->position.SetValue({10, 18});
        rig->cameraManager->distance.SetValue(24);
        rig->Start();
        rig->manager->buildGrid = build;
        rig->manager->holdGrid = hold;
    }

    static PartGrid* MakeGrid(const char* name, const char* layer) {
        SceneObject* object = SceneObject::Create(name);
        auto* grid = object->AddComponent<PartGrid>();
        grid->partsHolder = object->AddComponent<PartHolder>();
        grid->selectedLayer = layer;
        return grid;
    }
    static std::shared_ptr<engine::Sprite> Filled(Color32 fill) {
        auto texture = engine::Texture::Create(4, 4, fill);
        texture->SetFilter(engine::TextureFilter::Point);
        return engine::Sprite::Create(texture);
    }
    // A box part of one colour from its origin, with magnet points (part-local).
    static Part* BoxPart(Vector2 position, Vector2 size, engine::Color tint,
                         const std::vector<Vector2>& magnets) {
        Part* part = testing::StandInRockets::MakePart("Box");
        part->SetPosition(position);
        SceneObject* outlineObject = SceneObject::Create("Outline", part->transform());
        auto* outline = outlineObject->AddComponent<CustomPolygon>();
        outline->polygonVertices = {{0, 0}, {size.x, 0}, size, {0, size.y}};
        outline->Output();
        auto* mesh = outlineObject->AddComponent<PolygonMesh>();
        mesh->polygonModule = outline;
        mesh->bounds = outline->polygonVertices;
        mesh->texture.colorTex.texture = Filled({255, 255, 255, 255});
        mesh->texture.shapeTex.texture = Filled({128, 128, 128, 255});
        mesh->texture.shadowTex.texture = Filled({0, 0, 0, 0});
        mesh->type = PolygonMesh::ColorType::Local;
        mesh->colorBasic = tint;
        auto* module = part->sceneObject()->AddComponent<MagnetModule>();
        for (Vector2 m : magnets) {
            MagnetPoint& point = module->points.emplace_back();
            point.position.x.input = Number(m.x);
            point.position.y.input = Number(m.y);
        }
        return part;
    }

    Color32 At(const engine::Texture& shot, Vector2 world) const {
        const engine::Vector3 p = rig->camera->WorldToScreenPoint({world.x, world.y, 0});
        return shot.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    static bool IsDisc(Color32 c) { return c.g > 200 && c.r < 60 && c.b < 60; }
    static bool IsRed(Color32 c) { return c.r > 150 && c.g < 60 && c.b < 60; }
    static bool IsBlue(Color32 c) { return c.b > 150 && c.r < 60 && c.g < 60; }

    engine::HeadlessDriver driver;
    engine::testing::DriverWindow screen;
    testing::StandInRockets rockets;
    PartsLoader* loader = nullptr;
    RenderSortingManager* sorting = nullptr;
    std::optional<testing::BuildSceneRig> rig;
    BuildGrid* build = nullptr;
    HoldGrid* hold = nullptr;
};

TEST_F(HoldGridWindow, DiscsAtTheFreeMagnetPointsAndTheHeldPartAtItsSnappedPlace) {
    ASSERT_EQ(engine::Display::width(), 540);
    // Tank A (8..12 x 10..16): free points at its bottom centre and out at (15, 10); B (8..12 x 16..20)
    // sits on A's top point and shares a point with A out at (5, 10); B's top point (10, 20) is free.
    Part* a = BoxPart({8, 10}, {4, 6}, {1, 0, 0, 1}, {{2, 0}, {2, 6}, {7, 0}, {-3, 0}});
    Part* b = BoxPart({8, 16}, {4, 4}, {1, 0, 0, 1}, {{2, 0}, {2, 4}, {-3, -6}});
    // The capsule's bottom centre point, and one out to its right at (6, 1).
    Part* capsule = BoxPart({0, 0}, {4, 2}, {0, 0, 1, 1}, {{2, 0}, {6, 1}});
    build->activeGrid->AddParts({a, b});
    hold->holdGrid->AddParts({capsule});
    capsule->transform()->SetLocalPosition({0, 0, 0});
    MakeRig();
    driver.Step();  // the build grid takes the rocket's outlines
    // The capsule's bottom point 0.4 above B's top one.
    hold->position.SetValue({8, 20.4f});
    ASSERT_EQ(hold->holdGrid->transform()->position().XY(), Vector2(8, 20));

    const auto shot = screen.Frames(driver, 3, "hold-grid-magnets");
    ASSERT_TRUE(shot);

    EXPECT_TRUE(IsBlue(At(*shot, {10, 21}))) << "the capsule on B's top";
    EXPECT_TRUE(IsBlue(At(*shot, {8.2f, 20.2f})));
    EXPECT_FALSE(IsBlue(At(*shot, {10, 22.2f}))) << "not where it was asked to be";
    EXPECT_TRUE(IsRed(At(*shot, {10, 18})));
    EXPECT_TRUE(IsRed(At(*shot, {10, 10.25f}))) << "the disc under A's bottom";

    EXPECT_TRUE(IsDisc(At(*shot, {15, 10}))) << "A's free point in the open";
    EXPECT_FALSE(IsDisc(At(*shot, {15.8f, 10}))) << "within the icon radius only";
    EXPECT_TRUE(IsDisc(At(*shot, {10, 9.75f}))) << "the outer half at A's bottom";
    EXPECT_FALSE(IsDisc(At(*shot, {5, 10}))) << "no disc where A's and B's points touch";
    EXPECT_TRUE(IsDisc(At(*shot, {14, 21}))) << "the held part's free point";
}

}  // namespace
}  // namespace Tavo
