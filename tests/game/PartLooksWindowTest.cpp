// The game's fuel tank in a real window: a burn darkens the side that faced the flow, its staging icon
// holds the tank inside the outline and nothing outside, and the camera's colour grading greys the frame
// at saturation 0, leaves it as it was at the neutral key and never touches what the overlay draws.
#include "src/app/Base.h"
#include "src/parts/PartSave.h"
#include "src/parts/rendering/BurnMark.h"
#include "src/parts/rendering/PartIconRenderer.h"
#include "src/parts/rendering/PartShaders.h"
#include "src/parts/rendering/PostProcessing.h"
#include "tests/engine/render/DriverWindow.h"
#include "tests/game/GamePartTemplates.h"

#include "engine/core/HandlerKey.h"
#include "engine/core/Transform.h"
#include "engine/core/assets/Resources.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Color32.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/materials/Material.h"
#include "engine/render/mesh/Mesh.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace Tavo {
namespace {

using engine::Color32;

// Sum of the three channels, from 0 for black to 765 for white. Alpha is left out.
int Brightness(Color32 c) {
    return c.r + c.g + c.b;
}

class PartLooksWindow : public testing::GamePartTemplates {
protected:
    PartLooksWindow() : GamePartTemplates(0.02f) {}
    void SetUp() override {
        screen.Open(driver);
        // Open can fail fatally, and that only returns from Open itself. Without this check the
        // setup would go on with no window. Google Test then skips the test body but still calls
        // TearDown.
        if (HasFatalFailure()) return;
        loader->partMaterial = engine::Material::Create(PartShaders::Part());
        Base::partsLoader = loader;
        camera = engine::testing::DriverWindow::BlackOrthographicCamera(0, 1, 2);
    }
    void TearDown() override {
        // Both statics point at things that belong to this test, so they are cleared for the next
        // one. Clearing main is harmless in tests that never made an icon renderer.
        Base::partsLoader = nullptr;
        PartIconRenderer::main = nullptr;
        screen.Close();
    }

    // Projects a world point at z 0 through the test camera and reads the pixel it falls in;
    // fractions are cut off. It fits only shots taken with that camera.
    Color32 At(const engine::Texture& shot, float x, float y) const {
        const engine::Vector3 p = camera->WorldToScreenPoint({x, y, 0});
        return shot.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    // Writes a PNG for looking at by eye, and only when the environment variable names a folder.
    // The pixels are taken by value, so the caller can go on using its own. A folder that cannot
    // be written to gives no error and does not fail the test.
    static void SavePixels(const char* name, int width, int height, std::vector<Color32> pixels) {
        const char* folder = std::getenv("KESTREL_SHOTS_DIR");
        if (!folder || !*folder) return;
        const auto png = engine::Texture::FromPixels(width, height, std::move(pixels))->EncodeToPng();
        std::ofstream(std::string(folder) + "/" + name + ".png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }

    engine::testing::DriverWindow screen;
    engine::Camera* camera = nullptr;
};

TEST_F(PartLooksWindow, ABurnedTankIsDarkerOnItsFlowSide) {
    Part* tank = Make("Fuel Tank_0_1");  // 2 x 2, from (-1, 0)
    ASSERT_TRUE(tank);
    const auto clean = screen.Frames(driver, 2, "burn_none");
    // The camera's background is black, so a sum above 60 means the tank covers this point. It
    // also keeps the ratios below from being taken against black.
    ASSERT_GT(Brightness(At(*clean, 0, 1.8f)), 60) << "the tank is drawn";

    auto* holder = engine::SceneObject::Create("Parts")->transform();
    auto* mark = tank->sceneObject()->AddComponent<BurnMark>();
    tank->burnMark = mark;
    // The flow came from above: the front is the tank's top, the back its bottom.
    mark->SetBurn({0, 1}, *holder, 1.0f, {Line2({-1, 2}, {1, 2})}, {Line2({1, 0}, {-1, 0})}, 1.0f);
    mark->ApplyEverything();
    const auto burnt = screen.Frames(driver, 2, "burn_top");
    for (float x : {-0.6f, 0.0f, 0.6f}) {
        SCOPED_TRACE(x);
        // Each point is compared with the same point before the burn, so the tank's own shading
        // cancels out. Where the clean sum is 300, the top must fall below 180 and the bottom must
        // stay above 240.
        EXPECT_LT(Brightness(At(*burnt, x, 1.85f)), Brightness(At(*clean, x, 1.85f)) * 6 / 10)
            << "the flow side is scorched";
        EXPECT_GT(Brightness(At(*burnt, x, 0.1f)), Brightness(At(*clean, x, 0.1f)) * 8 / 10)
            << "the far side much less";
    }

    mark->SetOpacity(0, false);
    const auto faded = screen.Frames(driver, 2);
    // The pixel must match exactly, so opacity 0 has to take the mark away fully and not just make
    // it faint.
    EXPECT_EQ(At(*faded, 0, 1.85f), At(*clean, 0, 1.85f)) << "no mark at opacity 0";
}

TEST_F(PartLooksWindow, AStagingIconHoldsTheTankInsideItsOutlineAndNothingOutside) {
    const auto* shipped = engine::Resources::Load<PartIconRenderer>("Part Icon Renderer");
    ASSERT_TRUE(shipped);
    PartIconRenderer* icons = engine::CloneObject(*shipped);
    driver.Step();
    PartSave save;
    save.name = "Fuel Tank";
    save.NUMBER_VARIABLES = {{"width", 1}, {"height", 1}};
    const auto icon = icons->CreatePartIcon_Staging(save, 100);  // framed 1.8 wide: 0.4 clear each side
    ASSERT_TRUE(icon);
    ASSERT_EQ(icon->width(), 100);
    // A frame 1 high and 1.8 wide: 100 / 1.8 is 55.6, cut to 55.
    ASSERT_EQ(icon->height(), 55);
    // The icon is a texture, while pixels are read back from a render target, so it is first
    // copied into one of the same size.
    const auto copy = engine::RenderTarget::Create(100, 55, 0);
    screen.graphics->Blit(*icon, *copy);
    const std::vector<Color32> pixels = copy->ReadPixels();
    ASSERT_EQ(pixels.size(), 100u * 55u);
    SavePixels("staging_icon_tank", 100, 55, pixels);
    // Pixels lie row after row, 100 to a row, so (50, 27) is index 2750, in the middle of the
    // icon.
    const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * 100 + x)]; };
    EXPECT_EQ(at(50, 27).a, 255);
    EXPECT_GT(Brightness(at(50, 27)), 60) << "colour inside";
    // The tank takes 1 of the 1.8 units, about 55 of the 100 columns around the middle. These four
    // columns lie well inside the margins, clear of any softened edge.
    for (int x : {5, 15, 85, 95}) EXPECT_EQ(at(x, 27).a, 0) << "clear outside, at " << x;
}

TEST_F(PartLooksWindow, GradingGreysAtSaturationZeroKeepsTheNeutralKeyAndSparesTheOverlay) {
    const Color32 colours[] = {{220, 60, 40, 255}, {40, 180, 90, 255}, {70, 90, 230, 255}};
    for (int i = 0; i < 3; ++i) {
        auto* sprite = engine::SceneObject::Create("Patch")->AddComponent<engine::SpriteRenderer>();
        sprite->SetSprite(engine::Sprite::Create(engine::Texture::white(), {}, {0.5f, 0.5f}, 1));
        sprite->SetColor(colours[i].ToColor());
        // Centres at -0.75, 0 and 0.75 with a width of 0.5 leave gaps of 0.25 between the patches,
        // so no sample lands on a neighbour.
        sprite->transform()->SetPosition({-0.75f + 0.75f * static_cast<float>(i), 1, 0});
        sprite->transform()->SetLocalScale({0.5f, 0.5f, 1});
    }
    auto quad = engine::Mesh::Create();
    quad->SetVertices({{0.8f, 0.8f, 0}, {1, 0.8f, 0}, {1, 1, 0}, {0.8f, 1, 0}});
    quad->SetTriangles({0, 1, 2, 0, 2, 3});
    auto overlayMaterial = engine::Material::Create();
    overlayMaterial->SetColor(Color32{200, 50, 50, 255}.ToColor());
    // The handler captures this test's locals by reference and draws on every frame from here on,
    // so it must be removed before they go out of scope. Identity matrices make the quad's corners
    // clip coordinates, which puts it in the top right corner whatever the camera shows.
    screen.graphics->onRenderOverlay += engine::Handler<>::Keyed(engine::HandlerKey(this), [&] {
        screen.graphics->DrawMeshNow(*quad, 0, *overlayMaterial, nullptr, engine::Matrix4x4::Identity(),
                                     engine::Matrix4x4::Identity(), engine::Matrix4x4::Identity());
    });
    // Taken before the grading component exists; the later shots are measured against this one.
    const auto plain = screen.Frames(driver, 1, "grading_none");

    auto* grading = camera->sceneObject()->AddComponent<PostProcessing>();
    PostProcessingModule::Key neutral;
    neutral.contrast = 1;
    grading->SetAmbient(neutral, 1);
    const auto same = screen.Frames(driver, 1, "grading_neutral");
    // Copied from the neutral key so that saturation is the only difference between the two graded
    // shots.
    PostProcessingModule::Key grey = neutral;
    grey.saturation = 0;
    grading->SetAmbient(grey, 1);
    const auto greyed = screen.Frames(driver, 1, "grading_grey");
    screen.graphics->onRenderOverlay.Remove(engine::HandlerKey(this));

    for (int i = 0; i < 3; ++i) {
        const float x = -0.75f + 0.75f * static_cast<float>(i);
        SCOPED_TRACE(x);
        const Color32 before = At(*plain, x, 1);
        // Exact, since nothing grades this frame: a mismatch means the patch was not drawn as set,
        // and the comparisons after it would mean little.
        EXPECT_EQ(before, colours[i]);
        const Color32 neutralPixel = At(*same, x, 1);
        // One step of slack per channel for rounding on the way through the grading pass.
        EXPECT_NEAR(neutralPixel.r, before.r, 1);
        EXPECT_NEAR(neutralPixel.g, before.g, 1);
        EXPECT_NEAR(neutralPixel.b, before.b, 1);
        const Color32 g = At(*greyed, x, 1);
        EXPECT_NEAR(g.r, g.g, 1);
        EXPECT_NEAR(g.g, g.b, 1);
        // The weighted sum that full greying should give. The first patch (220, 60, 40) comes to
        // 66 + 35.4 + 4.4 = 105.8.
        const float luminance = 0.3f * before.r + 0.59f * before.g + 0.11f * before.b;
        EXPECT_NEAR(g.g, luminance, 2);
    }
    const int w = greyed->width();
    const int h = greyed->height();
    // 19/20 of the way across and up is 0.9 in clip coordinates, the centre of the quad that spans
    // 0.8 to 1.
    const Color32 overlay = greyed->GetPixel(w * 19 / 20, h * 19 / 20);
    EXPECT_EQ(overlay, (Color32{200, 50, 50, 255})) << "the overlay (the UI) is drawn after the grading";
}

}  // namespace
}  // namespace Tavo
