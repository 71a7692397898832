#pragma once
#include "src/foundation/io/FolderPath.h"
#include "src/foundation/io/TextureFileIO.h"

#include "engine/render/Graphics.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace Tavo::testing {

// A 5 x 3 image whose every pixel differs, alpha included, so flips, swaps and blending show.
inline std::shared_ptr<engine::Texture> CopyPattern() {
    auto t = engine::Texture::Create(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            t->SetPixel(x, y,
                        {static_cast<std::uint8_t>(50 * x + 3), static_cast<std::uint8_t>(90 * y + 1),
                         static_cast<std::uint8_t>(11 * (x + 2 * y)),
                         static_cast<std::uint8_t>(255 - 17 * x - 40 * y)});
    return t;
}

// Readable copies and PNG files of a render target's image and of a readable texture, through whichever
// renderer runs: same pixels, the active target as it was, and nothing left alive but the copy.
inline void ExpectCopiesThroughTheRenderer(engine::Graphics& graphics, const FolderPath& folder) {
    const auto pattern = CopyPattern();
    const auto target = engine::RenderTarget::Create(5, 3);
    graphics.Blit(*pattern, *target);
    // Checked directly, so a copy that flips can't be hidden by a second flip.
    ASSERT_EQ(target->ReadPixels(), pattern->pixels());
    ASSERT_FALSE(target->texture()->isReadable());

    const auto active = engine::RenderTarget::Create(2, 2);
    engine::RenderTarget::SetActive(active.get());

    struct Case {
        const char* what;
        const engine::Texture& source;
    };
    const Case cases[] = {{"render target image", *target->texture()}, {"readable texture", *pattern}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = engine::Texture::liveCount();
        auto copy = TextureFileIO::MakeReadableCopy(c.source);
        ASSERT_TRUE(copy);
        EXPECT_NE(copy.get(), &c.source);
        EXPECT_TRUE(copy->isReadable());
        EXPECT_EQ(copy->width(), 5);
        EXPECT_EQ(copy->height(), 3);
        EXPECT_EQ(copy->pixels(), pattern->pixels());
        EXPECT_EQ(engine::RenderTarget::active(), active.get());
        EXPECT_EQ(engine::Texture::liveCount(), before + 1) << "only the copy is new";
        copy.reset();
        EXPECT_EQ(engine::Texture::liveCount(), before);
    }

    const FilePath file = folder.GetFile("Target.png");
    const int before = engine::Texture::liveCount();
    TextureFileIO::SavePng(*target->texture(), file.ToString());
    EXPECT_EQ(engine::Texture::liveCount(), before) << "the copy is gone once saved";
    EXPECT_EQ(engine::RenderTarget::active(), active.get());
    const auto loaded = TextureFileIO::LoadTexture(file, false);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->pixels(), pattern->pixels());

    engine::RenderTarget::SetActive(nullptr);
}

}  // namespace Tavo::testing
