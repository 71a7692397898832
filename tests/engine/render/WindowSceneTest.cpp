#include "SaveShot.h"

#include "engine/core/HandlerKey.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/materials/Material.h"
#include "engine/render/materials/Shader.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/mesh/MeshFilter.h"
#include "engine/render/mesh/MeshRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/text/TextRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>

using engine::Color32;
using engine::SceneObject;
using engine::Vector3;

namespace {

constexpr Color32 kBackground{26, 26, 77, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kYellow{255, 255, 0, 255};

// Draws into a real window: the screen is 540 x 960 pixels and the camera shows 10 units of height, so one
// unit is 96 pixels and the world origin sits at pixel (270, 480).
class WindowScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Display::Reset();
        engine::SortingLayers::Reset();
        window = engine::Window::Open({});
        ASSERT_TRUE(window) << "no window: run under xvfb-run";
        ASSERT_EQ(engine::Display::width(), 540);
        ASSERT_EQ(engine::Display::height(), 960);
        graphics = std::make_unique<engine::Graphics>(driver.engine(), window->CreateRenderDevice());
        auto* cameraObject = SceneObject::Create("Camera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5);
        camera->SetBackgroundColor(kBackground.ToColor());
    }
    void TearDown() override {
        graphics.reset();
        window.reset();
        engine::SortingLayers::Reset();
    }

    static Color32 At(const engine::Texture& shot, float worldX, float worldY) {
        return shot.GetPixel(static_cast<int>(270 + worldX * 96), static_cast<int>(480 + worldY * 96));
    }

    engine::HeadlessDriver driver;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Graphics> graphics;
    engine::Camera* camera = nullptr;
};

#define EXPECT_PIXEL(shot, x, y, colour) \
    EXPECT_EQ(At(shot, x, y), colour) << "at world (" << (x) << ", " << (y) << ")"

}  // namespace

TEST_F(WindowScene, MeshLineSpriteAndTextDrawWhereAndInTheOrderExpected) {
    engine::SortingLayers::SetOrder({"Default", "Top"});

    // Made first and on the top layer, yet with the lowest order: the layer alone puts it on top.
    auto blue = engine::Texture::Create(100, 100, kBlue);
    auto* sprite = SceneObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(engine::Sprite::Create(blue));
    sprite->transform()->SetPosition({1, 1.5f, 0});
    sprite->SetSortingLayerName("Top");
    sprite->SetSortingOrder(-100);

    // A trapezoid 4 wide at the bottom and 2 at the top, mapped as a rectangle seen in perspective: the
    // projective weight q is each edge's width. Its texture is red below v = 0.5 and green above, so the
    // colour change lies at two thirds of the height (y = 2/3), not half way as an affine mapping puts it.
    auto picture = engine::Texture::Create(2, 2);
    picture->SetPixel(0, 0, kRed);
    picture->SetPixel(1, 0, kRed);
    picture->SetPixel(0, 1, kGreen);
    picture->SetPixel(1, 1, kGreen);
    picture->SetFilter(engine::TextureFilter::Point);
    auto mesh = engine::Mesh::Create("Trapezoid");
    mesh->SetVertices({{-2, -2, 0}, {-1, 2, 0}, {1, 2, 0}, {2, -2, 0}});
    mesh->SetUVs(0, std::vector<Vector3>{{0, 0, 2}, {0, 1, 1}, {1, 1, 1}, {2, 0, 2}});
    mesh->SetIndices({0, 1, 2, 3}, engine::MeshTopology::Quads);
    auto* meshObject = SceneObject::Create("Trapezoid");
    meshObject->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
    auto* meshRenderer = meshObject->AddComponent<engine::MeshRenderer>();
    auto material = engine::Material::Create();
    material->SetMainTexture(picture);
    meshRenderer->SetSharedMaterial(material);
    meshRenderer->SetSortingOrder(100);

    auto* line = SceneObject::Create("Line")->AddComponent<engine::LineRenderer>();
    line->SetPositions({{-2.5f, -4, 0}, {2.5f, -4, 0}});
    line->SetStartWidth(0.3f);
    line->SetEndWidth(0.3f);
    line->SetStartColor(kYellow.ToColor());
    line->SetEndColor(kYellow.ToColor());

    auto* text = SceneObject::Create("Text")->AddComponent<engine::TextRenderer>();
    text->SetText("Kestrel Orbiter");
    text->SetFontSize(32);
    text->SetCharacterSize(0.02f);
    text->transform()->SetPosition({0, 3.5f, 0});

    driver.Step();
    const auto shot = graphics->CaptureScreenshot();
    ASSERT_EQ(shot->width(), 540);
    ASSERT_EQ(shot->height(), 960);
    if (const char* dir = std::getenv("KESTREL_SCREENSHOT_DIR")) {
        const auto png = shot->EncodeToPng();
        std::ofstream(std::string(dir) + "/window_scene.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }

    EXPECT_PIXEL(*shot, -2.6f, 4.8f, kBackground);
    EXPECT_PIXEL(*shot, 0, -1.5f, kRed);
    EXPECT_PIXEL(*shot, 0, 0.33f, kRed);  // green here would mean the weights were lost
    EXPECT_PIXEL(*shot, 0, 1.0f, kGreen);
    EXPECT_PIXEL(*shot, -1.9f, 1.5f, kBackground);  // outside the slanted edge
    EXPECT_PIXEL(*shot, 0, -4, kYellow);
    EXPECT_PIXEL(*shot, 0, -3.7f, kBackground);
    EXPECT_PIXEL(*shot, 0.75f, 1.5f, kBlue);  // over the trapezoid
    EXPECT_PIXEL(*shot, 1.4f, 1.9f, kBlue);

    // The text's box holds bright glyph pixels, and the background shows between the letters.
    const engine::Bounds box = text->bounds();
    ASSERT_GT(box.size().x, 3.0f);
    int bright = 0;
    int background = 0;
    for (float y = box.min().y; y < box.max().y; y += 1.0f / 96)
        for (float x = box.min().x; x < box.max().x; x += 1.0f / 96) {
            const Color32 c = At(*shot, x, y);
            bright += c.r > 200 && c.g > 200 && c.b > 200;
            background += c == kBackground;
        }
    EXPECT_GT(bright, 100);
    EXPECT_GT(background, bright);
    EXPECT_PIXEL(*shot, 0, 3.5f + box.size().y, kBackground);
}

TEST_F(WindowScene, RenderTargetsReadBackWhatTheirCameraDrew) {
    auto target = engine::RenderTarget::Create(64, 32);
    camera->SetTargetTexture(target);
    camera->SetBackgroundColor(kGreen.ToColor());
    camera->SetOrthographicSize(1);  // 2 units high, 4 wide
    auto* sprite = SceneObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(engine::Sprite::Create(engine::Texture::white(), {}, {0.5f, 0.5f}, 1));
    sprite->SetColor(kRed.ToColor());
    camera->SetEnabled(false);
    camera->Render();
    const auto pixels = target->ReadPixels();
    ASSERT_EQ(pixels.size(), 64u * 32u);
    EXPECT_EQ(pixels[16 * 64 + 32], kRed);    // centre
    EXPECT_EQ(pixels[16 * 64 + 2], kGreen);   // left edge
    EXPECT_EQ(pixels[31 * 64 + 32], kGreen);  // top
    // Its image can be drawn with: a sprite of the target on screen shows the same colours.
    camera->SetTargetTexture(nullptr);
    camera->SetEnabled(true);
    camera->SetOrthographicSize(5);
    camera->SetBackgroundColor(kBackground.ToColor());
    sprite->SetSprite(engine::Sprite::Create(target->texture(), {}, {0.5f, 0.5f}, 16));
    sprite->SetColor(engine::Color::White());
    driver.Step();
    const auto shot = graphics->CaptureScreenshot();
    EXPECT_PIXEL(*shot, 0, 0, kRed);
    EXPECT_PIXEL(*shot, -1.8f, 0, kGreen);
    EXPECT_PIXEL(*shot, -2.2f, 0, kBackground);
}

TEST_F(WindowScene, BlitsCopyTexturesAndTargetsExactlyOnTheGpu) {
    // Every pixel differs, alpha included, so flips, swaps and blending show.
    auto pattern = engine::Texture::Create(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            pattern->SetPixel(
                x, y,
                {static_cast<std::uint8_t>(50 * x + 3), static_cast<std::uint8_t>(90 * y + 1),
                 static_cast<std::uint8_t>(11 * (x + y)), static_cast<std::uint8_t>(255 - 17 * x - 40 * y)});
    const auto first = engine::RenderTarget::Create(5, 3);
    const auto second = engine::RenderTarget::Create(5, 3, 0);
    graphics->Blit(*pattern, *first);
    EXPECT_EQ(first->ReadPixels(), pattern->pixels());
    graphics->Blit(*first->texture(), *second);
    EXPECT_EQ(second->ReadPixels(), pattern->pixels());

    // Changed pixels go up again; a point-filtered texture stretches to whole texels.
    pattern->SetPixel(0, 0, kYellow);
    pattern->Apply();
    pattern->SetFilter(engine::TextureFilter::Point);
    const auto wide = engine::RenderTarget::Create(10, 6, 0);
    graphics->Blit(*pattern, *wide);
    const auto stretched = wide->ReadPixels();
    ASSERT_EQ(stretched.size(), 60u);
    EXPECT_EQ(stretched[0], kYellow);
    EXPECT_EQ(stretched[1 * 10 + 1], kYellow);
    EXPECT_EQ(stretched[5 * 10 + 9], pattern->GetPixel(4, 2));

    // Textures read the active target, and the screen again once none is.
    engine::RenderTarget::SetActive(second.get());
    const auto read = engine::Texture::Create(2, 2, kBlue);
    read->ReadPixels(3, 1, 2, 2, 0, 0);
    EXPECT_EQ(read->pixels(), (std::vector<Color32>{pattern->GetPixel(3, 1), pattern->GetPixel(4, 1),
                                                    pattern->GetPixel(3, 2), pattern->GetPixel(4, 2)}));
    engine::RenderTarget::SetActive(nullptr);
    driver.Step();
    const auto screen = engine::Texture::Create(1, 1);
    screen->ReadPixels(10, 10, 1, 1, 0, 0);
    EXPECT_EQ(screen->GetPixel(0, 0), kBackground);

    // A target never drawn into gives transparent black.
    const auto blank = engine::RenderTarget::Create(5, 3, 0);
    graphics->Blit(*blank->texture(), *second);
    EXPECT_EQ(second->ReadPixels(), std::vector<Color32>(15, Color32{}));
}

TEST_F(WindowScene, AnImageEffectRedrawsTheCamerasPictureThroughItsMaterialBeforeTheOverlay) {
    engine::Shader::Definition d;
    d.name = "Test/SwapRedBlue";
    d.vertexSource = R"(
in vec3 a_position;
in vec3 a_uv0;
out vec2 v_uv;
void main() {
    v_uv = a_uv0.xy / a_uv0.z;
    gl_Position = vec4(a_position, 1.0);
}
)";
    d.fragmentSource = R"(
uniform sampler2D _MainTex;
in vec2 v_uv;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_uv).bgra; }
)";
    d.blend = engine::BlendMode::Off;
    d.depthTest = true;  // the pass must not depth-test anyway
    auto effect = engine::Material::Create(engine::Shader::Create(d));

    auto* sprite = SceneObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(engine::Sprite::Create(engine::Texture::white(), {}, {0.5f, 0.5f}, 1));
    sprite->SetColor(kRed.ToColor());
    camera->SetImageEffect(effect);
    // The overlay comes after every camera's effect: a green square drawn there stays green.
    auto quad = engine::Mesh::Create();
    quad->SetVertices({{-1, -1, 0}, {-0.5f, -1, 0}, {-0.5f, -0.5f, 0}, {-1, -0.5f, 0}});
    quad->SetTriangles({0, 1, 2, 0, 2, 3});
    auto overlayMaterial = engine::Material::Create();
    overlayMaterial->SetColor(kGreen.ToColor());
    graphics->onRenderOverlay += engine::Handler<>::Keyed(engine::HandlerKey(this), [&] {
        graphics->DrawMeshNow(*quad, 0, *overlayMaterial, nullptr, engine::Matrix4x4::Identity(),
                              engine::Matrix4x4::Identity(), engine::Matrix4x4::Identity());
    });
    driver.Step();
    const auto shot = engine::testing::SaveShot(*graphics, "image_effect");
    graphics->onRenderOverlay.Remove(engine::HandlerKey(this));
    EXPECT_PIXEL(*shot, 0, 0, kBlue);
    EXPECT_PIXEL(*shot, 2, 2, (Color32{kBackground.b, kBackground.g, kBackground.r, 255}));
    EXPECT_EQ(shot->GetPixel(20, 20), kGreen) << "the overlay is not graded";

    // Into a target: the target's picture goes through the effect.
    auto target = engine::RenderTarget::Create(64, 32);
    camera->SetTargetTexture(target);
    camera->SetOrthographicSize(1);
    camera->SetEnabled(false);
    camera->Render();
    const auto pixels = target->ReadPixels();
    ASSERT_EQ(pixels.size(), 64u * 32u);
    EXPECT_EQ(pixels[16 * 64 + 32], kBlue);

    camera->SetImageEffect(nullptr);
    camera->Render();
    EXPECT_EQ(target->ReadPixels()[16 * 64 + 32], kRed);
}
