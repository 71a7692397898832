/*
 * Checks a camera's image effect through what the recording device keeps: with an effect material
 * set, the camera's own pass is followed by a second one that draws a copy of the picture back
 * through that material. The first two tests cover the screen and a target texture, one by
 * stepping the driver, the other by calling Render directly. The last takes the device's copy
 * between targets on its own.
 */
#include "RenderTestScene.h"

#include "engine/render/materials/Material.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Color32;

namespace {

class ImageEffect : public RenderTestScene {};

TEST_F(ImageEffect, FollowsTheCamerasPassWithACopyDrawnBackThroughTheMaterial) {
    engine::Display::SetSize(8, 6);
    engine::Camera* camera = MakeCamera();
    camera->SetBackgroundColor(Color32{10, 20, 30, 255}.ToColor());
    auto effect = engine::Material::Create();
    camera->SetImageEffect(effect);
    driver.Step();

    const auto& passes = recorder->passes();
    ASSERT_EQ(passes.size(), 2u);
    const auto& back = passes[1];
    EXPECT_EQ(back.pass.camera, camera);
    // No target texture was set, so both the camera and the effect's quad go to the screen, whose
    // 8 x 6 size the copied texture must match.
    EXPECT_EQ(back.pass.target, nullptr);
    EXPECT_EQ(back.pass.clear, engine::CameraClearFlags::Nothing) << "the picture is drawn over, not cleared";
    ASSERT_EQ(back.draws.size(), 1u);
    const engine::DrawCall& quad = back.draws[0];
    EXPECT_EQ(quad.material, effect.get());
    EXPECT_FALSE(quad.depth);
    ASSERT_NE(quad.mainTexture, nullptr);
    EXPECT_EQ(quad.mainTexture->width(), 8);
    EXPECT_EQ(quad.mainTexture->height(), 6);
    EXPECT_EQ(quad.mesh->vertexCount(), 4);

    // The copy holds what the camera drew.
    auto copy = engine::RenderTarget::Create(8, 6, 0);
    // A null source reads the screen. Its 8 x 6 pixels make the 48 equal values expected below.
    graphics->device().CopyToTarget(nullptr, *copy);
    EXPECT_EQ(copy->ReadPixels(), std::vector<Color32>(48, Color32{10, 20, 30, 255}));

    // Without the effect the second pass goes away. The count of 1 also shows that passes() does
    // not pile up from one step to the next.
    camera->SetImageEffect(nullptr);
    driver.Step();
    EXPECT_EQ(recorder->passes().size(), 1u);
}

TEST_F(ImageEffect, OnATargetCopiesThatTargetAtItsSize) {
    engine::Camera* camera = MakeCamera();
    auto target = engine::RenderTarget::Create(5, 3);
    camera->SetTargetTexture(target);
    camera->SetBackgroundColor(Color32{200, 0, 0, 255}.ToColor());
    camera->SetImageEffect(engine::Material::Create());
    camera->SetEnabled(false);
    // Starts from an empty recording, so that index 1 below is the effect's pass of this Render
    // call.
    recorder->Clear();
    camera->Render();
    ASSERT_EQ(recorder->passes().size(), 2u);
    EXPECT_EQ(recorder->passes()[1].pass.target, target.get());
    const engine::Texture* copied = recorder->passes()[1].draws.at(0).mainTexture;
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->width(), 5);
    EXPECT_EQ(copied->height(), 3);
}

TEST_F(ImageEffect, CopyToTargetStretchesAndLeavesTheSource) {
    engine::Camera* camera = MakeCamera();
    auto source = engine::RenderTarget::Create(2, 2);
    camera->SetTargetTexture(source);
    camera->SetBackgroundColor(Color32{1, 2, 3, 4}.ToColor());
    camera->SetEnabled(false);
    camera->Render();
    // The 2 x 2 source and the 4 x 1 target differ in both directions but both hold four pixels.
    // The source has one flat colour, so the result does not depend on how the stretch samples it.
    auto wide = engine::RenderTarget::Create(4, 1, 0);
    graphics->device().CopyToTarget(source.get(), *wide);
    EXPECT_EQ(wide->ReadPixels(), std::vector<Color32>(4, Color32{1, 2, 3, 4}));
    EXPECT_EQ(source->ReadPixels(), std::vector<Color32>(4, Color32{1, 2, 3, 4}));
    graphics->device().CopyToTarget(source.get(), *source);  // onto itself: nothing happens
    EXPECT_EQ(source->ReadPixels(), std::vector<Color32>(4, Color32{1, 2, 3, 4}));
}

}  // namespace
