#pragma once
#include "engine/render/Color32.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// PNG and JPEG decoding and PNG encoding of RGBA images. Pixel rows run bottom to top, like textures
// and GL read-backs; files keep the usual top-to-bottom order. Decoding reads files from players, so
// it uses decoders made for untrusted input and checks the size in the header before any pixel.
class ImageCodec {
public:
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<Color32> pixels;  // width * height, bottom row first
    };

    // The largest image the game reads: 8192 on a side and 8192 x 4096 (32 Mi pixels) in all, so the
    // widest planet map still loads while a forged header cannot ask for gigabytes.
    static constexpr int kMaxSide = 8192;
    static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 25;

    // False with the reason in `error` when the bytes are no readable image (or are empty), or when
    // the header claims a size beyond the limits (then the reason names that size).
    static bool Decode(std::span<const std::uint8_t> bytes, Image& out, std::string& error);
    // Empty when the size does not match the pixels.
    static std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const Color32> pixels);
};

}  // namespace engine
