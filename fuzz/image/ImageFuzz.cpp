// PNG and JPEG files as players give them for textures and height maps: decoded within the game's size
// limits; a decoded image written as PNG must decode to the same pixels. A PNG is also tried with every
// chunk checksum made right, so mutations reach the decoder behind the checks, and the original must be
// refused when a checksum was wrong.
#include "fuzz/FuzzSupport.h"

#include "engine/render/ImageCodec.h"

#include <zlib.h>

#include <cstring>
#include <span>
#include <string>
#include <vector>

using namespace Tavo;

namespace {

std::uint32_t Be32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// The bytes with each whole chunk's checksum rewritten up to the end chunk; whether any was wrong.
bool FixChecksums(std::vector<std::uint8_t>& png) {
    bool fixed = false;
    for (std::size_t at = 8; png.size() - at >= 12;) {
        const std::uint32_t length = Be32(&png[at]);
        if (length > png.size() - at - 12) break;
        const auto sum = static_cast<std::uint32_t>(crc32(0L, &png[at + 4], length + 4u));
        std::uint8_t* stored = &png[at + 8 + length];
        if (Be32(stored) != sum) {
            fixed = true;
            for (int i = 0; i < 4; ++i) stored[i] = static_cast<std::uint8_t>(sum >> (24 - 8 * i));
        }
        if (std::memcmp(&png[at + 4], "IEND", 4) == 0) break;
        at += 12 + std::size_t{length};
    }
    return fixed;
}

// Decodes, and checks what a decoded image promises.
bool DecodeAndCheck(std::span<const std::uint8_t> bytes) {
    engine::ImageCodec::Image image;
    std::string error;
    if (!engine::ImageCodec::Decode(bytes, image, error)) {
        FuzzCheck(!error.empty(), "a refused image has a reason");
        return false;
    }
    FuzzCheck(image.width > 0 && image.height > 0 && image.width <= engine::ImageCodec::kMaxSide &&
                  image.height <= engine::ImageCodec::kMaxSide,
              "a decoded image is within the limits");
    FuzzCheck(
        image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height),
        "a decoded image has every pixel");
    const std::vector<std::uint8_t> png =
        engine::ImageCodec::EncodePng(image.width, image.height, image.pixels);
    engine::ImageCodec::Image again;
    FuzzCheck(engine::ImageCodec::Decode(png, again, error), "a written PNG decodes");
    FuzzCheck(again.width == image.width && again.height == image.height && again.pixels == image.pixels,
              "a written PNG decodes to the same pixels");
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)FuzzText(data, size);
    const bool decoded = DecodeAndCheck({data, size});
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0) return 0;
    std::vector<std::uint8_t> fixed(data, data + size);
    if (!FixChecksums(fixed)) return 0;
    FuzzCheck(!decoded, "a PNG with a wrong chunk checksum is refused");
    DecodeAndCheck(fixed);
    return 0;
}
