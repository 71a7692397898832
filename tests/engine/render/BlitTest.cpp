/*
 * Tests copying images between textures and render targets on the renderer, and reading the
 * results back as pixels. The fixture takes its graphics, frame driver and cameras from
 * RenderTestScene; a test fills a source with a pattern or a clear colour, blits it, and compares
 * whole pixel lists exactly. Later tests cover the active target, which texture reads use as their
 * source, with the screen as the fallback when none is set. The closing two tests run without the
 * fixture, and one of them requires that no renderer exists.
 */
#include "RenderTestScene.h"

#include "engine/core/Destroy.h"
#include "engine/core/HandlerKey.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using engine::Color32;
using engine::RenderTarget;
using engine::Texture;

namespace {

// The four alphas differ, so a copy that blended instead of replacing would change the values. kD
// keeps a colour under zero alpha, which shows whether the colour of a fully transparent pixel
// survives.
constexpr Color32 kA{255, 0, 0, 255};
constexpr Color32 kB{0, 255, 0, 128};
constexpr Color32 kC{0, 0, 255, 64};
constexpr Color32 kD{9, 8, 7, 0};

// Every pixel differs, alpha included, so flips, swaps and blending show.
std::shared_ptr<Texture> Pattern(int width, int height) {
    // Pixel (2, 1), for example, is {61, 52, 21, 206}. The sizes used here stay within a byte;
    // from x = 9 the red value would wrap.
    auto t = Texture::Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            t->SetPixel(
                x, y,
                {static_cast<std::uint8_t>(30 * x + 1), static_cast<std::uint8_t>(50 * y + 2),
                 static_cast<std::uint8_t>(7 * (x + y)), static_cast<std::uint8_t>(255 - 20 * x - 9 * y)});
    return t;
}

// Adds a one-colour fill for render targets, made with a short-lived camera so that nothing stays
// behind in the scene.
class Blit : public RenderTestScene {
protected:
    // Draws `colour` as the target's clear colour, the way a camera does.
    void Clear(const std::shared_ptr<RenderTarget>& target, Color32 colour) {
        engine::Camera* camera = MakeCamera("clear");
        camera->SetTargetTexture(target);
        camera->SetBackgroundColor(colour.ToColor());
        // Render is called by hand and draws even though the camera is disabled.
        camera->SetEnabled(false);
        camera->Render();
        // The camera lets go of the target, leaving the test's own pointer to decide how long the
        // target lives.
        camera->SetTargetTexture(nullptr);
        engine::DestroyImmediate(camera->sceneObject());
    }
};

}  // namespace

TEST_F(Blit, CopiesATexturePixelForPixelIntoATargetOfItsSize) {
    const auto source = Pattern(3, 2);
    const auto target = RenderTarget::Create(3, 2, 0);
    graphics->Blit(*source, *target);
    // Both lists must agree in row order as well as in values, so an upside-down copy fails.
    EXPECT_EQ(target->ReadPixels(), source->pixels());
}

TEST_F(Blit, StretchesToTheTargetTakingTheTexelNearestEachPixelCentre) {
    struct Case {
        const char* what;
        int sourceWidth;
        std::vector<Color32> source;
        int targetWidth;
        std::vector<Color32> expected;
    };
    // Target pixel i looks at source position (i + 0.5) * source width / target width, rounded
    // down. Three into two gives 0.75 and 2.25, so texels 0 and 2. Halving gives exactly 1 and 3,
    // on the border between two texels, and the upper one is taken.
    const Case cases[] = {
        {"doubled", 2, {kA, kB}, 4, {kA, kA, kB, kB}},
        {"halved", 4, {kA, kB, kC, kD}, 2, {kB, kD}},
        {"three into two", 3, {kA, kB, kC}, 2, {kA, kC}},
        {"one into three", 1, {kC}, 3, {kC, kC, kC}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto source = Texture::FromPixels(c.sourceWidth, 1, c.source);
        const auto target = RenderTarget::Create(c.targetWidth, 1, 0);
        graphics->Blit(*source, *target);
        EXPECT_EQ(target->ReadPixels(), c.expected);
    }
}

TEST_F(Blit, CopiesOneTargetsImageIntoAnother) {
    const auto first = RenderTarget::Create(3, 2, 0);
    const auto second = RenderTarget::Create(3, 2);
    Clear(first, kB);
    graphics->Blit(*first->texture(), *second);
    EXPECT_EQ(second->ReadPixels(), std::vector<Color32>(6, kB));

    const auto pattern = Pattern(3, 2);
    // Overwrites the clear colour, so the second copy shows that the target's current image is
    // read and not the earlier one.
    graphics->Blit(*pattern, *first);
    graphics->Blit(*first->texture(), *second);
    EXPECT_EQ(second->ReadPixels(), pattern->pixels());

    graphics->Blit(*second->texture(), *second);
    EXPECT_EQ(second->ReadPixels(), pattern->pixels()) << "onto itself nothing changes";

    // A target nobody drew into has nothing to give.
    const auto blank = RenderTarget::Create(3, 2, 0);
    // The second target still holds the pattern at this point, so a blit that was skipped would be
    // noticed: the empty image has to replace it.
    graphics->Blit(*blank->texture(), *second);
    EXPECT_EQ(second->ReadPixels(), std::vector<Color32>(6, Color32{}));
}

TEST_F(Blit, ATargetsContentsGoWithIt) {
    auto target = RenderTarget::Create(2, 2);
    Clear(target, kA);
    target.reset();
    // Same size as the target just released, so contents carried over from it would show up as kA.
    const auto fresh = RenderTarget::Create(2, 2);
    EXPECT_EQ(fresh->ReadPixels(), std::vector<Color32>(4, Color32{}));
}

TEST_F(Blit, IsRefusedWhileAPassDraws) {
    const auto source = Pattern(2, 2);
    const auto target = RenderTarget::Create(2, 2, 0);
    std::vector<std::string> errors;
    // Keeps the expected error out of the normal log output; it is switched back on below.
    engine::Log::SetDefaultSinkEnabled(false);
    // The address of the list serves as the key, and the same key unsubscribes it. The callback
    // holds a reference to the list, so it must be removed before the list goes out of scope.
    engine::Log::Subscribe(engine::HandlerKey(&errors),
                           [&errors](std::string_view message, std::string_view, engine::LogType type) {
                               if (type == engine::LogType::Error) errors.emplace_back(message);
                           });
    // The blit is attempted from inside the frame's overlay event, while a pass is open. The
    // handler refers to locals of this test and is therefore removed right after the step.
    graphics->onRenderOverlay +=
        engine::Handler<>::Keyed(engine::HandlerKey(this), [&] { graphics->Blit(*source, *target); });
    driver.Step();
    graphics->onRenderOverlay.Remove(engine::HandlerKey(this));
    engine::Log::Unsubscribe(engine::HandlerKey(&errors));
    engine::Log::SetDefaultSinkEnabled(true);
    // One step must give exactly one error, and the next line needs that entry to exist.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("blit"), std::string::npos) << errors[0];
    EXPECT_EQ(target->ReadPixels(), std::vector<Color32>(4, Color32{}));
}

TEST_F(Blit, TheActiveTargetIsWhatTexturesReadFromUntilItGoes) {
    // Guards against an active target left over from an earlier test.
    ASSERT_EQ(RenderTarget::active(), nullptr);
    auto target = RenderTarget::Create(3, 2, 0);
    const auto pattern = Pattern(3, 2);
    graphics->Blit(*pattern, *target);
    RenderTarget::SetActive(target.get());
    EXPECT_EQ(RenderTarget::active(), target.get());

    // The pattern's top-right 2 x 1 corner, put at (1, 0) of a 2 x 2 image: only (1, 0) fits.
    const auto read = Texture::Create(2, 2, kD);
    // The arguments are source x and y, width and height, then destination x and y. Source pixels
    // (1, 1) and (2, 1) head for (1, 0) and (2, 0), and the latter lies outside the 2-wide image.
    read->ReadPixels(1, 1, 2, 1, 1, 0);
    EXPECT_EQ(read->pixels(), (std::vector<Color32>{kD, pattern->GetPixel(1, 1), kD, kD}));

    // Parts outside the target are cut off rather than read.
    const auto wide = Texture::Create(5, 1, kD);
    // Source columns -1 to 3 map to destination columns 0 to 4. Columns -1 and 3 do not exist in
    // the target, so both ends keep kD, while the middle three stay in their shifted places
    // instead of sliding left.
    wide->ReadPixels(-1, 0, 5, 1, 0, 0);
    EXPECT_EQ(wide->pixels(), (std::vector<Color32>{kD, pattern->GetPixel(0, 0), pattern->GetPixel(1, 0),
                                                    pattern->GetPixel(2, 0), kD}));

    target.reset();
    EXPECT_EQ(RenderTarget::active(), nullptr) << "a destroyed target is no longer active";
}

TEST_F(Blit, WithNoActiveTargetTexturesReadTheScreen) {
    engine::Camera* camera = MakeCamera();
    camera->SetBackgroundColor(kC.ToColor());
    // The frame must be drawn first, as this is what puts the camera's background on the screen.
    driver.Step();
    const auto read = Texture::Create(2, 1, kD);
    read->ReadPixels(0, 0, 2, 1, 0, 0);
    EXPECT_EQ(read->pixels(), std::vector<Color32>(2, kC));

    // An image without CPU pixels has nowhere to put them.
    const RenderTarget target(2, 1, 0);
    target.texture()->ReadPixels(0, 0, 2, 1, 0, 0);
    EXPECT_FALSE(target.texture()->isReadable());
    EXPECT_EQ(target.texture()->GetPixel(0, 0), Color32{});
}

TEST(TextureReadPixels, NeedsARenderer) {
    // The precondition of the test: with no renderer the read has no source, and the image must
    // keep its old pixels.
    ASSERT_EQ(engine::Graphics::main(), nullptr);
    const auto read = Texture::Create(2, 1, kD);
    read->ReadPixels(0, 0, 2, 1, 0, 0);
    EXPECT_EQ(read->pixels(), std::vector<Color32>(2, kD));
}

TEST(TextureLiveCount, CountsEveryTextureAliveRenderTargetImagesIncluded) {
    // Counts are compared with this starting value, since other textures may already be alive.
    const int before = Texture::liveCount();
    auto texture = Texture::Create(2, 2);
    auto copy = Texture::FromPixels(1, 1, {kA});
    EXPECT_EQ(Texture::liveCount(), before + 2);
    // A render target adds one to the count for its image, and releasing the target takes it away
    // again.
    auto target = RenderTarget::Create(4, 4);
    EXPECT_EQ(Texture::liveCount(), before + 3);
    texture.reset();
    copy.reset();
    target.reset();
    EXPECT_EQ(Texture::liveCount(), before);
}
