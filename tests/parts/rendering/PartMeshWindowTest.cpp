// Part meshes drawn with the part program in a real window, under a perspective camera: a striped,
// tinted cone, parts covering each other by depth and by layer, and a sprite and a flame over them.
#include "src/app/GeneratedAssets.h"
#include "src/parts/PartFields.h"
#include "src/parts/rendering/PartShaders.h"
#include "src/parts/rendering/PipeMesh.h"
#include "src/parts/rendering/PolygonMesh.h"
#include "tests/engine/render/DriverWindow.h"
#include "tests/parts/modules/TestFlames.h"
#include "tests/parts/rendering/MeshFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Color32.h"
#include "engine/render/RenderFields.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Tavo {
namespace {

using engine::Color32;
using engine::SceneObject;
using engine::Vector2;

class PartMeshWindow : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SortingLayers::Reset();
        screen.Open(driver);
        if (HasFatalFailure()) return;
        PartFields::Register();
        engine::RenderFields::Register();
        GeneratedAssets::AddResourceRoot();
        loader = testing::MakeDrawingPartsLoader();
        manager = SceneObject::Create("Sorting")->AddComponent<RenderSortingManager>();
        manager->layers = {"Top", "Rockets"};

        auto* cameraObject = SceneObject::Create("Camera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(false);
        camera->SetBackgroundColor({0, 0, 0, 1});
    }
    void TearDown() override {
        Base::partsLoader = nullptr;
        screen.Close();
        engine::SortingLayers::Reset();
    }

    static std::shared_ptr<engine::Sprite> Filled(Color32 fill) {
        auto texture = engine::Texture::Create(4, 4, fill);
        texture->SetFilter(engine::TextureFilter::Point);
        return engine::Sprite::Create(texture);
    }
    // Neutral relief and no shadow: the colour as it is.
    static std::shared_ptr<engine::Sprite> Relief() { return Filled({128, 128, 128, 255}); }
    static std::shared_ptr<engine::Sprite> NoShadow() { return Filled({0, 0, 0, 0}); }

    static PartTexture Layer(std::shared_ptr<engine::Sprite> sprite) {
        PartTexture texture;
        texture.textures.push_back({std::move(sprite), 1.0f});
        return texture;
    }

    // A square polygon part of one colour in a layer.
    PolygonMesh* Square(Vector2 from, Vector2 to, engine::Color tint, float depth, const std::string& layer) {
        SceneObject* object = SceneObject::Create("Square");
        auto* shape = object->AddComponent<testing::FixedPolygon>();
        shape->points = {from, {from.x, to.y}, to, {to.x, from.y}};
        shape->baseDepth = depth;
        auto* mesh = object->AddComponent<PolygonMesh>();
        mesh->polygonModule = shape;
        mesh->bounds = shape->points;
        mesh->texture.colorTex.texture = Filled({255, 255, 255, 255});
        mesh->texture.shapeTex.texture = Relief();
        mesh->texture.shadowTex.texture = NoShadow();
        mesh->type = PolygonMesh::ColorType::Local;
        mesh->colorBasic = tint;
        mesh->SetSortingLayer(layer);
        return mesh;
    }

    Color32 At(const engine::Texture& shot, Vector2 world) const {
        const engine::Vector3 p = camera->WorldToScreenPoint({world.x, world.y, 0});
        return shot.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    engine::HeadlessDriver driver;
    engine::testing::DriverWindow screen;
    PartsLoader* loader = nullptr;
    RenderSortingManager* manager = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(PartMeshWindow, StripesRunStraightAcrossAConeAndPartsCoverByLayerThenDepth) {
    // Eight rows, bright and dark in turn; the left half green, the right half not.
    auto stripes = engine::Texture::Create(4, 8);
    stripes->SetFilter(engine::TextureFilter::Point);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) {
            const auto level = static_cast<unsigned char>(y % 2 == 0 ? 255 : 90);
            stripes->SetPixel(x, y, {level, x < 2 ? level : static_cast<unsigned char>(0), level, 255});
        }
    stripes->Apply();
    auto color = std::make_shared<ColorTexture>();
    color->colorTex = Layer(engine::Sprite::Create(stripes));
    color->colorTex.flipToLight_X = color->colorTex.flipToLight_Y = false;
    auto shadow = std::make_shared<ShadowTexture>();
    shadow->texture = Layer(NoShadow());
    auto shape = std::make_shared<ShapeTexture>();
    shape->shapeTex = Layer(Relief());
    shape->shadowTex = shadow;

    SceneObject* coneObject = SceneObject::Create("Cone");
    coneObject->transform()->SetPosition({0, 0.5f, 0});
    auto* pipe = coneObject->AddComponent<testing::FixedPipe>();
    pipe->shape.AddPoint({0, 0}, {1, 0});
    pipe->shape.AddPoint({0, 4}, {3, 0});
    auto* cone = coneObject->AddComponent<PipeMesh>();
    cone->pipeData = pipe;
    cone->textures.texture = {color, shape};
    cone->colors.color.colorBasic = engine::Color(1, 1, 0.6f, 1);
    cone->SetSortingLayer("Rockets");

    // Made lower first, so that only the depth can put the higher one on top.
    Square({-0.5f, -3.5f}, {1.5f, -1.5f}, {0, 1, 0, 1}, 0.0f, "Rockets");
    Square({-1.5f, -3}, {0.5f, -1}, {1, 0, 0, 1}, 1.0f, "Rockets");
    Square({-0.25f, -4}, {0.25f, -0.5f}, {0, 0, 1, 1}, -1.0f, "Top");

    // Ordered after the parts on the engine's own sorting.
    auto* sprite = SceneObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(Filled({255, 255, 255, 255}));
    sprite->SetColor({1, 0, 1, 1});
    sprite->transform()->SetPosition({1.1f, -2.6f, 0});
    sprite->transform()->SetLocalScale({10, 10, 1});  // 0.4 across
    sprite->SetSortingOrder(1);
    FlameModule* flame = testing::MakeEngineFlame(16, {-1.2f, -1.2f, 0});
    flame->GetComponent<engine::MeshRenderer>()->SetSortingOrder(1);

    const auto shot = screen.Frames(driver, 3, "part-meshes");
    ASSERT_TRUE(shot);

    // The cone, scanned up its height: at every height both edges and the middle are equally bright, so
    // the eight rows run straight across (they crowd towards the narrow end, as the trapezoid's weights
    // lay them); the green half stays left of the centre line all the way.
    int rows = 1;
    bool previousBright = true;
    for (float h = 0.04f; h < 3.97f; h += 0.02f) {
        SCOPED_TRACE(h);
        const float half = (1.0f + h / 4.0f * 2.0f) / 2.0f;
        const float y = 0.5f + h;
        const Color32 samples[4] = {At(*shot, {-half + 0.08f, y}), At(*shot, {-0.06f, y}),
                                    At(*shot, {0.06f, y}), At(*shot, {half - 0.08f, y})};
        const bool bright = samples[0].r > 170;
        // Rows' borders can fall between the pixels sampled: only rows well inside are compared.
        const bool settled = (At(*shot, {-half + 0.08f, y - 0.02f}).r > 170) == bright &&
                             (At(*shot, {-half + 0.08f, y + 0.02f}).r > 170) == bright;
        if (h > 0.04f && bright != previousBright) ++rows;
        previousBright = bright;
        if (!settled) continue;
        for (const Color32 c : samples) {
            EXPECT_EQ(c.r > 170, bright) << int(c.r);
            EXPECT_NEAR(c.b, c.r * 0.6f, 12.0f) << "tinted";
        }
        EXPECT_GT(samples[0].g, 60);
        EXPECT_GT(samples[1].g, 60) << "green left of the centre line";
        EXPECT_LT(samples[2].g, 20) << "and none right of it";
        EXPECT_LT(samples[3].g, 20);
    }
    EXPECT_EQ(rows, 8);

    // Red (depth 1) covers green (depth 0) where they overlap; blue of the top layer covers both.
    const Color32 overlap = At(*shot, {0.35f, -2.25f});
    EXPECT_GT(overlap.r, 200);
    EXPECT_LT(overlap.g, 30);
    const Color32 greenOnly = At(*shot, {1.2f, -3.2f});
    EXPECT_GT(greenOnly.g, 200);
    for (const Vector2 p : {Vector2{0, -2.25f}, Vector2{0, -3.8f}, Vector2{0, -0.7f}}) {
        const Color32 top = At(*shot, p);
        EXPECT_GT(top.b, 200) << p.y;
        EXPECT_LT(top.r, 30) << p.y;
    }
    // The sprite over green, the flame glowing over red.
    const Color32 overSprite = At(*shot, {1.1f, -2.6f});
    EXPECT_GT(overSprite.r, 200);
    EXPECT_GT(overSprite.b, 200);
    const Color32 overFlame = At(*shot, {-1.2f, -1.6f});
    EXPECT_GT(overFlame.r, 200);
    EXPECT_GT(overFlame.g, 40) << "the flame adds its glow";
}

}  // namespace
}  // namespace Tavo
