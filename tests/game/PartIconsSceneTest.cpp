// Part icons of the game's own parts, drawn by the shipped icon renderer template through the recording
// renderer: framing, sizes, the folded landing leg, a tech-tree row, the sharing background, and the parts
// made for an icon gone afterwards.
#include "src/app/Base.h"
#include "src/parts/PartGridUtility.h"
#include "src/parts/PartSave.h"
#include "src/parts/rendering/PartIconRenderer.h"
#include "src/parts/rendering/PartShaders.h"
#include "src/world/saves/Blueprint.h"
#include "tests/game/GamePartTemplates.h"

#include "engine/core/assets/Resources.h"
#include "engine/core/templates/CloneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/materials/Material.h"
#include "engine/render/device/HeadlessRenderDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace Tavo {
namespace {

// Pure arithmetic on rectangles, so it needs no scene, loader or device.
TEST(PartIconFramesTest, PickGridAndStagingFramesWidenThinPartsAndSizeTheIcon) {
    engine::Vector2 size;
    // A 1 x 3 part is widened to 2 about its own middle, x 0.5. The icon stays 200 wide and its
    // height follows the frame: 200 * 3 / 2 = 300.
    PartIconRenderer::Frame tall = PartIconRenderer::PickGridFrame({0, 0, 1, 3}, size);
    EXPECT_FLOAT_EQ(tall.rect.width, 2.0f);
    EXPECT_FLOAT_EQ(tall.rect.center().x, 0.5f);
    EXPECT_EQ(size, engine::Vector2(200, 300));
    EXPECT_EQ(tall.width, 200);
    EXPECT_EQ(tall.height, 300);

    // Here the height is the thin side: 1 grows to 3 around y 0.5, and 200 * 3 / 4 gives 150.
    PartIconRenderer::Frame wide = PartIconRenderer::PickGridFrame({0, 0, 4, 1}, size);
    EXPECT_EQ(size, engine::Vector2(200, 150));
    EXPECT_FLOAT_EQ(wide.rect.height, 3.0f);
    EXPECT_FLOAT_EQ(wide.rect.center().y, 0.5f);

    PartIconRenderer::Frame square = PartIconRenderer::PickGridFrame({0, 0, 2, 2}, size);
    EXPECT_EQ(size, engine::Vector2(200, 200));
    EXPECT_FLOAT_EQ(square.rect.width, 2.0f);

    // The width is raised to 1.8 while the height stays 2. 100 * 2 / 1.8 is 111.1, and the
    // fraction is dropped.
    const PartIconRenderer::Frame staging = PartIconRenderer::StagingFrame({0, 0, 1, 2}, 100);
    EXPECT_FLOAT_EQ(staging.rect.width, 1.8f);
    EXPECT_FLOAT_EQ(staging.rect.x, -0.8f / 1.8f);
    EXPECT_EQ(staging.width, 100);
    EXPECT_EQ(staging.height, 111);

    // In a row the height is given and the width follows the aspect up to the cap: 6 / 2 = 3 is
    // cut to 2.5, so 50 * 2.5 = 125. The next frame, at 3 / 2 = 1.5, stays under the cap and gets
    // 75.
    const PartIconRenderer::Frame row = PartIconRenderer::TechTreeFrame({0, 0, 6, 2}, 50, 2.5f);
    EXPECT_EQ(row.width, 125) << "capped at the largest aspect";
    EXPECT_EQ(PartIconRenderer::TechTreeFrame({0, 0, 3, 2}, 50, 2.5f).width, 75);
    const PartIconRenderer::Frame flat = PartIconRenderer::TechTreeFrame({0, 0, 3, 0}, 50, 2.5f);
    EXPECT_EQ(flat.width, 50) << "no height: an empty square icon";
}

class PartIconsSceneTest : public testing::GamePartTemplates {
protected:
    PartIconsSceneTest() : GamePartTemplates(0.02f) {
        loader->partMaterial = engine::Material::Create(PartShaders::Part());
        Base::partsLoader = loader;
        auto device = std::make_unique<engine::HeadlessRenderDevice>();
        // Taken before the move below, since the graphics object owns the device from then on. The
        // pointer is good only until graphics is reset.
        recorder = device.get();
        graphics = std::make_unique<engine::Graphics>(driver.engine(), std::move(device));
        const auto* shipped = engine::Resources::Load<PartIconRenderer>("Part Icon Renderer");
        if (!shipped) {
            // A constructor cannot use ASSERT, and this failure does not stop the test body from
            // running. That is why each test starts by checking icons.
            ADD_FAILURE() << "no Part Icon Renderer template";
            return;
        }
        icons = engine::CloneObject(*shipped);
        // The tests rely on this step having run: the first one expects the clone to be registered
        // as PartIconRenderer::main.
        driver.Step();
    }
    ~PartIconsSceneTest() override {
        // Ends the life of the device too, after which recorder must not be used. The two static
        // pointers are then cleared so that no later test finds this fixture's objects through
        // them.
        graphics.reset();
        Base::partsLoader = nullptr;
        PartIconRenderer::main = nullptr;
    }

    static PartSave SaveOf(const std::string& name) {
        PartSave save;
        save.name = name;
        return save;
    }
    // Counts the renderers in the engine's global list, so equal counts before and after an icon
    // mean its parts no longer add any.
    static size_t Drawable() { return engine::Renderer::all().size(); }

    engine::HeadlessRenderDevice* recorder = nullptr;
    std::unique_ptr<engine::Graphics> graphics;
    PartIconRenderer* icons = nullptr;
};

TEST_F(PartIconsSceneTest, TheTemplateCameraSeesOnlyTheIconLayerAtTenDegrees) {
    ASSERT_TRUE(icons);
    EXPECT_EQ(PartIconRenderer::main.Get(), icons);
    engine::Camera* camera = icons->camera.Get();
    ASSERT_TRUE(camera);
    EXPECT_FALSE(camera->orthographic());
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 10.0f);
    // The mask is compared as a whole, so a single further layer in it would fail the test.
    EXPECT_EQ(camera->cullingMask(), 1 << engine::Layers::Number("Part Icon"));
    EXPECT_FALSE(camera->isActiveAndEnabled()) << "it draws only when asked";
}

TEST_F(PartIconsSceneTest, AStagingIconFramesTheTankAndLeavesNothingBehind) {
    ASSERT_TRUE(icons);
    const size_t before = Drawable();
    // Drops what was recorded so far, so that the single pass found below is the icon's own.
    recorder->Clear();
    const auto icon = icons->CreatePartIcon_Staging(SaveOf("Fuel Tank"), 100);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width(), 100);
    EXPECT_EQ(icon->height(), 100) << "a 2 x 2 tank, wide enough as it is";
    ASSERT_EQ(recorder->passes().size(), 1u);
    const auto& pass = recorder->passes()[0];
    EXPECT_FALSE(pass.draws.empty()) << "the tank was drawn";
    EXPECT_EQ(pass.pass.background, engine::Color::Clear());

    // The camera was put at the distance that fits the frame, its planes around it.
    engine::Camera* camera = icons->camera.Get();
    const float t = std::tan(5.0f * 3.14159265f / 180.0f);
    // Half the frame height over the tangent of half the view angle. For a 2 high frame at 10
    // degrees that is 1 / 0.0875, about 11.43, which puts the near plane at about 5.7 and the far
    // plane at about 32.9.
    const float d = 2.0f / t / 2.0f;
    EXPECT_NEAR(-camera->transform()->position().z, d, 1e-3f * d);
    EXPECT_NEAR(camera->nearClipPlane(), d / 2, 1e-3f * d);
    EXPECT_NEAR(camera->farClipPlane(), 2 * d + 10, 1e-3f * d);
    EXPECT_EQ(camera->targetTexture()->texture(), icon);

    EXPECT_EQ(Drawable(), before) << "the icon's part is hidden at once";
    // The count is taken again after a step, as removal may finish later than hiding and must not
    // bring anything back.
    driver.Step();
    EXPECT_EQ(Drawable(), before);
}

TEST_F(PartIconsSceneTest, ALandingLegIsDrawnFolded) {
    ASSERT_TRUE(icons);
    PartSave extended = SaveOf("Landing Leg");
    // Both the current state and its target are set to 1, so this leg is extended and not on its
    // way to another state.
    extended.NUMBER_VARIABLES = {{"state", 1}, {"state_Target", 1}};
    // Made directly through the loader to measure how large the extended leg is.
    Part* open = loader->CreatePart(extended, nullptr, "", PartCreationMode::Allow).part;
    ASSERT_TRUE(open);
    engine::Rect openBounds;
    ASSERT_TRUE(PartGridUtility::GetFramingBounds(openBounds, *open));
    const auto folded = icons->CreatePartIcon_Staging(SaveOf("Landing Leg"), 100);
    const auto fromOpen = icons->CreatePartIcon_Staging(extended, 100);
    ASSERT_TRUE(folded && fromOpen);
    EXPECT_EQ(fromOpen->height(), folded->height());
    // Guards the check above: if the open leg framed to the same height as the folded one, equal
    // heights would prove nothing.
    EXPECT_NE(fromOpen->height(), PartIconRenderer::StagingFrame(openBounds, 100).height);
}

TEST_F(PartIconsSceneTest, ATechTreeRowSetsVariantsHalfAUnitApartOnTheirBottoms) {
    ASSERT_TRUE(icons);
    const auto small = loader->partVariants.at("Fuel Tank_0_0");  // 1 x 1
    const auto large = loader->partVariants.at("Fuel Tank_0_1");  // 2 x 2
    const auto icon = icons->CreatePartIcon_TechTree({small, large}, 60, false, 3.0f);
    ASSERT_TRUE(icon);
    // The row runs from 0 to 1 + 0.5 + 2 and from 0 to 2.
    engine::Camera* camera = icons->camera.Get();
    // The middle of a row 3.5 wide and 2 high. Its aspect of 1.75 is under the cap of 3, so the
    // icon is 60 * 1.75 = 105 wide.
    EXPECT_NEAR(camera->transform()->position().x, 1.75f, 1e-4f);
    EXPECT_NEAR(camera->transform()->position().y, 1.0f, 1e-4f);
    EXPECT_EQ(icon->height(), 60);
    EXPECT_EQ(icon->width(), 105);

    // Only the centring flag differs from the first row, and it moves the camera's height from 1
    // to 0.
    const auto centred = icons->CreatePartIcon_TechTree({small, large}, 60, true, 3.0f);
    ASSERT_TRUE(centred);
    EXPECT_NEAR(camera->transform()->position().y, 0.0f, 1e-4f) << "centred on y 0";

    recorder->Clear();
    const auto none = icons->CreatePartIcon_TechTree({}, 60, false, 3.0f);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->width(), 60);
    EXPECT_EQ(none->height(), 60);
    // Even an empty row renders one pass, which clears the target, so the caller gets a blank
    // square and not a null icon.
    ASSERT_EQ(recorder->passes().size(), 1u);
    EXPECT_TRUE(recorder->passes()[0].draws.empty()) << "an empty icon";
}

TEST_F(PartIconsSceneTest, ASharedDesignIsDrawnOnTheSharingBlueAndItsPartsGo) {
    ASSERT_TRUE(icons);
    Blueprint design;
    design.parts = {SaveOf("Fuel Tank"), SaveOf("Fuel Tank")};
    // The second tank stands on top of the first, so the pair covers 2 x 4 units.
    design.parts[1].position = {0, 2};
    const size_t before = Drawable();
    recorder->Clear();
    const auto icon = icons->CreatePartIcon_Sharing(design, 320, 240);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width(), 320);
    EXPECT_EQ(icon->height(), 240);
    ASSERT_EQ(recorder->passes().size(), 1u);
    EXPECT_EQ(recorder->passes()[0].pass.background, (engine::Color{0.239f, 0.376f, 0.576f, 1.0f}));
    // Bounds (-1, 0) to (1, 4), grown by 1: the camera looks at (0, 2).
    EXPECT_NEAR(icons->camera->transform()->position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(icons->camera->transform()->position().y, 2.0f, 1e-4f);
    driver.Step();
    EXPECT_EQ(Drawable(), before);
}

}  // namespace
}  // namespace Tavo
