/*
 * Checks texture pixels in memory: PNG and JPEG decoding, refusal of bad bytes and wrong pixel
 * counts, clipping at the edges and the version that Apply raises. Pixels are stored row by row
 * from the bottom, so (x, y) sits at index y * width + x, which the checks on raw pixels rely on.
 */
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <cstdint>
#include <vector>

using engine::Color32;
using engine::Texture;

namespace {

// A 3 x 2 image whose every pixel differs, so flips and swaps show.
std::shared_ptr<Texture> Pattern() {
    // Red tells the column and green the row: pixel (2, 1) is {80, 100, 7, 252}.
    auto t = Texture::Create(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            t->SetPixel(x, y,
                        {static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(100 * y), 7,
                         static_cast<std::uint8_t>(255 - x - y)});
    return t;
}

// Write callback for stb: context is the byte vector to fill. It appends, since the encoder may
// hand over the file in several pieces.
void Collect(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

}  // namespace

TEST(TextureTest, PngRoundTripKeepsEveryPixelWithRowZeroAtTheBottom) {
    const auto original = Pattern();
    const std::vector<std::uint8_t> png = original->EncodeToPng();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    std::string error;
    const auto decoded = Texture::Decode(png, &error);
    ASSERT_TRUE(decoded) << error;
    ASSERT_EQ(decoded->width(), 3);
    ASSERT_EQ(decoded->height(), 2);
    EXPECT_EQ(decoded->pixels(), original->pixels());

    // In the file the top row comes first: its first pixel is the top-left one, (0, 1).
    engine::ImageCodec::Image image;
    ASSERT_TRUE(engine::ImageCodec::Decode(png, image, error));
    // Index 3 is 1 * 3 + 0, so the codec already hands the rows over bottom first.
    EXPECT_EQ(image.pixels[3], original->GetPixel(0, 1));
}

TEST(TextureTest, JpegDecodesToNearlyTheColoursEncoded) {
    // An 8 x 8 block: top half red, bottom half blue, as a file would store it (top row first).
    std::vector<std::uint8_t> rgb;
    for (int row = 0; row < 8; ++row)
        for (int x = 0; x < 8; ++x) {
            const bool top = row < 4;
            rgb.insert(rgb.end(), {static_cast<std::uint8_t>(top ? 230 : 10), 10,
                                   static_cast<std::uint8_t>(top ? 10 : 230)});
        }
    std::vector<std::uint8_t> jpeg;
    ASSERT_TRUE(stbi_write_jpg_to_func(Collect, &jpeg, 8, 8, 3, rgb.data(), 95));
    const auto texture = Texture::Decode(jpeg);
    ASSERT_TRUE(texture);
    // Texture rows count from the bottom, so y = 6 is file row 1, in the red half, and y = 1 is
    // file row 6, in the blue. The bounds are loose because JPEG is lossy.
    const Color32 top = texture->GetPixel(1, 6);
    const Color32 bottom = texture->GetPixel(1, 1);
    EXPECT_GT(top.r, 180);
    EXPECT_LT(top.b, 60);
    EXPECT_GT(bottom.b, 180);
    EXPECT_LT(bottom.r, 60);
    EXPECT_EQ(top.a, 255);
}

TEST(TextureTest, BytesThatAreNoImageAreRefusedWithAReason) {
    const std::vector<std::vector<std::uint8_t>> bad = {
        {},
        {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'},
        {0x89, 'P', 'N', 'G', 13, 10, 26, 10}};
    for (const auto& bytes : bad) {
        std::string error;
        EXPECT_FALSE(Texture::Decode(bytes, &error)) << bytes.size();
        EXPECT_FALSE(error.empty()) << bytes.size();
    }
    EXPECT_FALSE(Texture::Decode(bad[1]));  // no error text wanted: still no crash
}

TEST(TextureTest, PixelAccessOutsideTheImageIsHarmless) {
    auto t = Pattern();
    const auto before = t->pixels();
    // One step past each of the four edges of the 3 x 2 image: reads give the default colour and
    // writes change nothing.
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {0, -1}}) {
        EXPECT_EQ(t->GetPixel(x, y), Color32{}) << x << "," << y;
        t->SetPixel(x, y, {1, 2, 3, 4});
    }
    EXPECT_EQ(t->pixels(), before);
    // A pixel count that does not match is refused: 5 for 6 pixels, then 3 for 4.
    EXPECT_FALSE(t->SetPixels(std::vector<Color32>(5)));
    EXPECT_FALSE(Texture::FromPixels(2, 2, std::vector<Color32>(3)));
    // A block hanging over the edge writes only what lies inside.
    const std::vector<Color32> block(4, Color32{9, 9, 9, 9});
    // The block covers x 2 to 3 and y 1 to 2; only (2, 1) is inside.
    t->SetPixelBlock(2, 1, 2, 2, block);
    EXPECT_EQ(t->GetPixel(2, 1), (Color32{9, 9, 9, 9}));
    EXPECT_EQ(t->GetPixel(1, 1), before[4]);
}

TEST(TextureTest, ApplyMarksChangesForTheGpuAndWhiteIsShared) {
    auto t = Pattern();
    const auto version = t->version();
    t->SetPixel(0, 0, {});
    // Setting a pixel alone leaves the version as it was; Apply raises it.
    EXPECT_EQ(t->version(), version);
    t->Apply();
    EXPECT_GT(t->version(), version);
    EXPECT_EQ(Texture::white(), Texture::white());
    EXPECT_EQ(Texture::white()->GetPixel(0, 0), (Color32{255, 255, 255, 255}));
}
