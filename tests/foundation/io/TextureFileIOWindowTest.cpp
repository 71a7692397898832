/*
 * Repeats the readable-copy checks with a window's graphics in place of the headless device.
 * Opening the screen in SetUp supplies the graphics that both tests rely on, and TearDown closes
 * it again. One test hands over to the checks shared with the headless test; the other renders a
 * small scene into a target, copies it and compares single pixels, then the whole image.
 */
#include "src/foundation/io/FolderPath.h"
#include "src/foundation/io/TextureFileIO.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/foundation/io/ReadableCopyChecks.h"
#include "tests/engine/render/DriverWindow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <memory>

namespace Tavo {
namespace {

// The same copies on the GL device, where a render target's image exists only on the GPU.
class TextureFileIOWindowTest : public ::testing::Test {
protected:
    // A fatal failure inside Open only returns from Open; the macro carries it on so that SetUp
    // stops and gtest skips the test body. TearDown still runs then, so Close is also called after
    // a failed Open.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(screen.Open(driver)); }
    void TearDown() override { screen.Close(); }

    engine::testing::ScopedDataFolder data;
    FolderPath folder{data.str()};
    engine::HeadlessDriver driver;
    // Declared after driver, which Open receives, so it is destroyed before it.
    engine::testing::DriverWindow screen;
};

TEST_F(TextureFileIOWindowTest, RenderTargetImagesAreCopiedAndSavedThroughTheGpu) {
    testing::ExpectCopiesThroughTheRenderer(*screen.graphics, folder);
}

TEST_F(TextureFileIOWindowTest, WhatACameraDrewIsCopiedAsDrawn) {
    constexpr engine::Color32 kRed{255, 0, 0, 255};
    constexpr engine::Color32 kGreen{0, 255, 0, 255};
    auto* cameraObject = engine::SceneObject::Create("Camera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(1);  // 2 units high, 4 wide
    camera->SetBackgroundColor(kGreen.ToColor());
    const auto target = engine::RenderTarget::Create(64, 32);
    camera->SetTargetTexture(target);
    // The explicit Render call below must draw even though the camera is disabled.
    camera->SetEnabled(false);
    auto* sprite = engine::SceneObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(engine::Sprite::Create(engine::Texture::white(), {}, {0.5f, 0.5f}, 1));
    sprite->SetColor(kRed.ToColor());
    camera->Render();

    const auto copy = TextureFileIO::MakeReadableCopy(*target->texture());
    ASSERT_TRUE(copy);
    // The target has 32 / 2 = 16 pixels per unit, centred on the sprite. Pixel (2, 16) lies about
    // 1.84 units to the side and (32, 31) about 0.97 units off vertically; both must show
    // background, so a stretched or shifted copy fails.
    EXPECT_EQ(copy->GetPixel(32, 16), kRed);
    EXPECT_EQ(copy->GetPixel(2, 16), kGreen);
    EXPECT_EQ(copy->GetPixel(32, 31), kGreen);
    EXPECT_EQ(copy->pixels(), target->ReadPixels());
    // Neither rendering nor copying may leave the target active, or later drawing would land in
    // it.
    EXPECT_EQ(engine::RenderTarget::active(), nullptr);
}

}  // namespace
}  // namespace Tavo
