/*
 * Saves, loads and copies textures through TextureFileIO and checks both the pixels and the ways
 * these calls fail. The fixture gives a test its own data folder, through which it names its
 * files, so one test's files don't leak into the next. Failures take different forms: a missing
 * file throws, undecodable bytes give a white texture or null, and an oversized image gives null
 * plus a log line. The last two tests form a pair: saving a render target's image throws while no
 * Graphics exists and goes through the renderer once one does.
 */
#include "src/foundation/io/FileNotFoundError.h"
#include "src/foundation/io/FolderPath.h"
#include "src/foundation/io/TextureFileIO.h"
#include "tests/engine/device/ScopedDataFolder.h"
#include "tests/engine/render/ForgedImages.h"
#include "tests/foundation/io/LogCounter.h"
#include "tests/foundation/io/ReadableCopyChecks.h"

#include "engine/render/Graphics.h"
#include "engine/render/device/HeadlessRenderDevice.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/testing/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace Tavo {
namespace {

class TextureFileIOTest : public ::testing::Test {
protected:
    engine::testing::ScopedDataFolder data;
    // Built from data, so it has to stay declared after it: members are initialised in declaration
    // order.
    FolderPath folder{data.str()};
};

// Six pixels that all differ, so flipped rows, swapped channels or lost alpha show up in a
// comparison. Red runs from 0 to 200 and blue from 255 down to 105, which keeps the casts in
// range; alpha alternates between 128 and 255.
std::shared_ptr<engine::Texture> Checkerboard() {
    std::vector<engine::Color32> pixels;
    for (int i = 0; i < 6; ++i)
        pixels.push_back({static_cast<std::uint8_t>(i * 40), 20, static_cast<std::uint8_t>(255 - i * 30),
                          static_cast<std::uint8_t>(i % 2 ? 255 : 128)});
    return engine::Texture::FromPixels(3, 2, std::move(pixels));
}

TEST_F(TextureFileIOTest, SavedPngLoadsBackWithTheSamePixels) {
    const auto original = Checkerboard();
    const FilePath file = folder.GetFile("Textures/Stripes.png", true);
    // The file exists before the save, so SavePng has to replace old contents as well.
    file.WriteText("old contents");
    TextureFileIO::SavePng(*original, file.ToString());
    const auto loaded = TextureFileIO::LoadTexture(file);
    ASSERT_TRUE(loaded);
    // The white fallback is non-null too, so the check above alone would accept a failed decode.
    EXPECT_NE(loaded, engine::Texture::white());
    EXPECT_EQ(loaded->width(), 3);
    EXPECT_EQ(loaded->height(), 2);
    EXPECT_EQ(loaded->pixels(), original->pixels());
    EXPECT_TRUE(loaded->isReadable());
}

TEST_F(TextureFileIOTest, MissingAndUndecodableFiles) {
    try {
        TextureFileIO::LoadTexture(folder.GetFile("Nowhere.png"));
        // Reached only if nothing was thrown. An exception of another type passes the catch below
        // and fails the test in gtest.
        FAIL() << "expected a failure";
    } catch (const FileNotFoundError& e) {
        EXPECT_EQ(std::string(e.what()), "Can't find Nowhere.png texture");
    }
    const FilePath broken = folder.GetFile("Broken.png");
    broken.WriteText("not an image");
    // The same bytes are loaded twice: by default the shared white texture stands in, and with
    // false the caller gets null.
    EXPECT_EQ(TextureFileIO::LoadTexture(broken), engine::Texture::white());
    EXPECT_EQ(TextureFileIO::LoadTexture(broken, false), nullptr);
}

TEST_F(TextureFileIOTest, AnImageBeyondTheSizeLimitsIsRefusedWithOneLineNamingFileAndSize) {
    const FilePath huge = folder.GetFile("Huge.png");
    const engine::testing::Bytes png = engine::testing::PngClaiming(240, 65509);
    // The length is passed explicitly because PNG data contains zero bytes, at which a plain C
    // string would end.
    huge.WriteText(std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    testing::LogCounter log;
    EXPECT_EQ(TextureFileIO::LoadTexture(huge, false), nullptr);
    EXPECT_EQ(log.lines(), 1);
    EXPECT_NE(log.last().find("Huge.png"), std::string::npos) << log.last();
    EXPECT_NE(log.last().find("240x65509"), std::string::npos) << log.last();
}

TEST_F(TextureFileIOTest, ReadableCopyIsANewTextureWithTheSamePixels) {
    const auto original = Checkerboard();
    const auto copy = TextureFileIO::MakeReadableCopy(*original);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), original.get());
    EXPECT_EQ(copy->pixels(), original->pixels());
    // The original's first pixel is {0, 20, 255, 128}, so this write is sure to make the copy
    // differ unless both share storage.
    copy->SetPixel(0, 0, {1, 2, 3, 4});
    EXPECT_NE(copy->pixels(), original->pixels()) << "the copy is independent";

    // Without a renderer a render target's image can't be copied back.
    ASSERT_EQ(engine::Graphics::main(), nullptr);
    const engine::RenderTarget target(4, 4, 0);
    EXPECT_THROW(TextureFileIO::SavePng(*target.texture(), folder.GetFile("Target.png").ToString()),
                 std::runtime_error);
    // The failed save must not leave an empty or partial file behind.
    EXPECT_FALSE(folder.GetFile("Target.png").FileExists());
}

TEST_F(TextureFileIOTest, RenderTargetImagesAreCopiedAndSavedThroughTheRenderer) {
    // Graphics takes the driver's engine, so the driver is declared first and destroyed last.
    engine::HeadlessDriver driver;
    engine::Graphics graphics(driver.engine(), std::make_unique<engine::HeadlessRenderDevice>());
    testing::ExpectCopiesThroughTheRenderer(graphics, folder);
}

}  // namespace
}  // namespace Tavo
