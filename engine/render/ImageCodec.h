#pragma once
#include "engine/render/Color32.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// PNG and JPEG decoding and PNG encoding of RGBA images. Pixel rows run bottom to top, like textures
// and GL read-backs; files keep the usual top-to-bottom order.
class ImageCodec {
public:
    struct Image {
        int width = 0;
        int height = 0;
        std::vector<Color32> pixels;  // width * height, bottom row first
    };

    // False with the reason in `error` when the bytes are no readable image (or are empty).
    static bool Decode(std::span<const std::uint8_t> bytes, Image& out, std::string& error);
    // Empty when the size does not match the pixels.
    static std::vector<std::uint8_t> EncodePng(int width, int height, std::span<const Color32> pixels);
};

}  // namespace engine
