#include "engine/render/ImageCodec.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <cstring>

namespace engine {
namespace {

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

bool ImageCodec::Decode(std::span<const std::uint8_t> bytes, Image& out, std::string& error) {
    if (bytes.empty()) {
        error = "no image data";
        return false;
    }
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "image data too large";
        return false;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!data) {
        const char* reason = stbi_failure_reason();
        error = reason ? reason : "unreadable image";
        return false;
    }
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int row = 0; row < height; ++row)
        std::memcpy(&out.pixels[static_cast<size_t>(height - 1 - row) * static_cast<size_t>(width)],
                    data + static_cast<size_t>(row) * rowBytes, rowBytes);
    stbi_image_free(data);
    return true;
}

std::vector<std::uint8_t> ImageCodec::EncodePng(int width, int height, std::span<const Color32> pixels) {
    std::vector<std::uint8_t> out;
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return out;
    // Files start with the top row; ours is the last one in memory.
    std::vector<Color32> flipped(pixels.size());
    const size_t w = static_cast<size_t>(width);
    for (int row = 0; row < height; ++row)
        std::memcpy(&flipped[static_cast<size_t>(row) * w],
                    &pixels[static_cast<size_t>(height - 1 - row) * w], w * sizeof(Color32));
    stbi_write_png_to_func(AppendBytes, &out, width, height, 4, flipped.data(), width * 4);
    return out;
}

}  // namespace engine
