#include "engine/render/ImageCodec.h"
#include "tests/engine/render/ForgedImages.h"

#include <gtest/gtest.h>

#include <spng.h>
#include <stb_image_write.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <random>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using engine::Color32;
using engine::ImageCodec;

namespace {

using engine::testing::Bytes;
using engine::testing::Jpeg;
using engine::testing::JpegClaiming;
using engine::testing::PngClaiming;

// 16-bit samples as the PNG library takes them: in the machine's byte order.
Bytes Samples16(std::initializer_list<std::uint16_t> samples) {
    Bytes out(samples.size() * 2);
    std::memcpy(out.data(), std::data(samples), out.size());
    return out;
}

// Encodes rows (top row first, as files keep them) in the PNG format the header names.
Bytes EncodeWithSpng(spng_ihdr header, const Bytes& rows, const spng_plte* palette = nullptr,
                     const spng_trns* transparency = nullptr) {
    const std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> context(spng_ctx_new(SPNG_CTX_ENCODER),
                                                                      &spng_ctx_free);
    spng_ctx* png = context.get();
    spng_set_option(png, SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_ihdr(png, &header);
    if (palette) spng_set_plte(png, const_cast<spng_plte*>(palette));
    if (transparency) spng_set_trns(png, const_cast<spng_trns*>(transparency));
    EXPECT_EQ(spng_encode_image(png, rows.data(), rows.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE), 0);
    size_t size = 0;
    int error = 0;
    auto* buffer = static_cast<std::uint8_t*>(spng_get_png_buffer(png, &size, &error));
    Bytes out(buffer, buffer + size);
    free(buffer);
    return out;
}

}  // namespace

// Crafted files that made the previous decoder write out of bounds, read a null pointer or overflow.
TEST(ImageCodecTest, HostileFilesAreRefusedWithAReason) {
    const Bytes huffmanCountsPast256 = engine::testing::JpegHuffmanPast256();
    const Bytes pngWithoutImageData = engine::testing::PngWithoutImageData();
    const Bytes jpeg23000 = JpegClaiming(23000, 23000);
    for (const Bytes* bytes : {&huffmanCountsPast256, &pngWithoutImageData, &jpeg23000}) {
        ImageCodec::Image image;
        std::string error;
        EXPECT_FALSE(ImageCodec::Decode(*bytes, image, error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(image.pixels.empty());
    }
}

TEST(ImageCodecTest, SizesBeyondTheLimitsAreRefusedFromTheHeaderNamingTheSize) {
    struct Case {
        std::uint32_t width, height;
        bool allowed;
    };
    const Case cases[] = {
        {8192, 1, true},     {8193, 1, false},    {1, 8193, false},    {8192, 4096, true},
        {8192, 4097, false}, {4097, 8192, false}, {240, 65509, false}, {0x7fffffff, 0x7fffffff, false}};
    for (const Case& c : cases) {
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        // The JPEG library refuses sides past 65500 itself, in its own words.
        const bool jpegLimit = c.width > 65500 || c.height > 65500;
        std::vector<std::pair<Bytes, bool>> files = {{PngClaiming(c.width, c.height), true}};
        if (c.width <= 0xffff && c.height <= 0xffff)
            files.emplace_back(
                JpegClaiming(static_cast<std::uint16_t>(c.width), static_cast<std::uint16_t>(c.height)),
                !jpegLimit);
        for (const auto& [file, ourWords] : files) {
            ImageCodec::Image image;
            std::string error;
            // Allowed sizes pass the check and then fail on the pixels, which these files lack (JPEGs
            // cut short are shown filled in, so they decode).
            const bool decoded = ImageCodec::Decode(file, image, error);
            const bool named = error.find(size) != std::string::npos;
            EXPECT_EQ(named, !c.allowed && ourWords) << size << ": " << error;
            EXPECT_TRUE(c.allowed || !decoded) << size;
        }
    }
}

TEST(ImageCodecTest, EveryPngColourTypeReadsAsRgba) {
    // Two pixels side by side, in each format's own encoding, and the RGBA they stand for.
    const spng_plte palette{2, {{200, 10, 20, 0}, {0, 0, 255, 0}}};
    const spng_trns transparentFirst = {0, 0, 0, 0, 1, {128}};
    struct Case {
        const char* name;
        spng_ihdr header;
        Bytes rows;
        Color32 left, right;
        const spng_plte* palette = nullptr;
        const spng_trns* transparency = nullptr;
    };
    const Case cases[] = {
        {"grey",
         {2, 1, 8, SPNG_COLOR_TYPE_GRAYSCALE, 0, 0, 0},
         {0, 200},
         {0, 0, 0, 255},
         {200, 200, 200, 255}},
        {"grey and alpha",
         {2, 1, 8, SPNG_COLOR_TYPE_GRAYSCALE_ALPHA, 0, 0, 0},
         {10, 20, 30, 40},
         {10, 10, 10, 20},
         {30, 30, 30, 40}},
        {"16-bit colour",
         {2, 1, 16, SPNG_COLOR_TYPE_TRUECOLOR, 0, 0, 0},
         Samples16({0xffff, 0x0000, 0x80ff, 0x0102, 0x0304, 0x0506}),
         {255, 0, 128, 255},
         {1, 3, 5, 255}},
        {"palette with transparency",
         {2, 1, 8, SPNG_COLOR_TYPE_INDEXED, 0, 0, 0},
         {0, 1},
         {200, 10, 20, 128},
         {0, 0, 255, 255},
         &palette,
         &transparentFirst},
        {"interlaced colour and alpha",
         {2, 1, 8, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 0, 0, 1},
         {1, 2, 3, 4, 5, 6, 7, 8},
         {1, 2, 3, 4},
         {5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        const Bytes png = EncodeWithSpng(c.header, c.rows, c.palette, c.transparency);
        ImageCodec::Image image;
        std::string error;
        ASSERT_TRUE(ImageCodec::Decode(png, image, error)) << c.name << ": " << error;
        ASSERT_EQ(image.width, 2) << c.name;
        ASSERT_EQ(image.height, 1) << c.name;
        EXPECT_EQ(image.pixels[0], c.left) << c.name;
        EXPECT_EQ(image.pixels[1], c.right) << c.name;
    }
}

TEST(ImageCodecTest, DamagedFilesAreRefusedOrReadWhole) {
    const Color32 pixels[4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    const Bytes png = ImageCodec::EncodePng(2, 2, pixels);
    const Bytes jpeg = Jpeg(64, 64);
    ImageCodec::Image image;
    std::string error;

    // A PNG cut short or with a broken checksum has no trustworthy pixels.
    EXPECT_FALSE(ImageCodec::Decode(std::span(png).first(png.size() - 20), image, error));
    Bytes flipped = png;
    flipped[png.size() - 20] ^= 0x40;
    EXPECT_FALSE(ImageCodec::Decode(flipped, image, error));

    // A JPEG cut in its scan is shown as far as it goes, at its full size.
    ASSERT_TRUE(ImageCodec::Decode(std::span(jpeg).first(jpeg.size() - 1000), image, error)) << error;
    EXPECT_EQ(image.pixels.size(), 64u * 64u);
    // Only its markers left: nothing to show.
    EXPECT_FALSE(ImageCodec::Decode(std::span(jpeg).first(4), image, error));
}

TEST(ImageCodecTest, APngWithAnyWrongChunkChecksumIsRefusedNamingTheChunk) {
    const Color32 pixels[4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    const Bytes png = ImageCodec::EncodePng(2, 2, pixels);
    // Where each chunk starts, and its type.
    std::vector<std::pair<size_t, std::string>> chunks;
    for (size_t at = 8; at + 12 <= png.size();) {
        const size_t length = size_t{png[at]} << 24 | size_t{png[at + 1]} << 16 | size_t{png[at + 2]} << 8 |
                              size_t{png[at + 3]};
        chunks.emplace_back(at, std::string(reinterpret_cast<const char*>(&png[at + 4]), 4));
        at += 12 + length;
    }
    ASSERT_GE(chunks.size(), 3u);
    ASSERT_EQ(chunks.back().second, "IEND");

    ImageCodec::Image image;
    std::string error;
    ASSERT_TRUE(ImageCodec::Decode(png, image, error)) << error;
    for (size_t i = 0; i < chunks.size(); ++i) {
        const auto& [at, type] = chunks[i];
        // The stored checksum alone is changed: the data still decodes, only the check can tell.
        const size_t end = i + 1 < chunks.size() ? chunks[i + 1].first : png.size();
        Bytes damaged = png;
        damaged[end - 1] ^= 0x01;
        EXPECT_FALSE(ImageCodec::Decode(damaged, image, error)) << type;
        EXPECT_NE(error.find("\"" + type + "\""), std::string::npos) << type << ": " << error;
        EXPECT_NE(error.find("checksum"), std::string::npos) << type << ": " << error;
    }

    // A text chunk after the image data is as much the file's as any other.
    Bytes withText(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(chunks.back().first));
    const std::uint8_t text[] = {0, 0, 0, 4, 't', 'E', 'X', 't', 'a', 0, 'b', 'c', 0xde, 0xad, 0xbe, 0xef};
    withText.insert(withText.end(), std::begin(text), std::end(text));
    withText.insert(withText.end(), png.begin() + static_cast<std::ptrdiff_t>(chunks.back().first),
                    png.end());
    EXPECT_FALSE(ImageCodec::Decode(withText, image, error));
    EXPECT_NE(error.find("\"tEXt\""), std::string::npos) << error;

    // Bytes after the end chunk are not the image's.
    Bytes trailing = png;
    trailing.insert(trailing.end(), {1, 2, 3});
    EXPECT_TRUE(ImageCodec::Decode(trailing, image, error)) << error;
    // A chunk that runs past the end of the file.
    EXPECT_FALSE(ImageCodec::Decode(std::span(png).first(png.size() - 4), image, error));
    EXPECT_NE(error.find("cut off"), std::string::npos) << error;
}
