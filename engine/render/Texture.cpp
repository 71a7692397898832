/*
 * Holds an image as a row-by-row array of pixels on the CPU, filled from a colour, a pixel list,
 * decoded bytes or a read-back from the render device. A texture made with NoPixels has a size but
 * no array; readable_ marks this, and the pixel methods then return empty results or do nothing.
 * Copies between images are clipped pixel by pixel, so rectangles may hang over any edge. A global
 * counter follows construction and destruction.
 */
#include "engine/render/Texture.h"

#include "engine/render/Graphics.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/InstanceId.h"
#include "engine/render/device/RenderDevice.h"
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <atomic>
#include <cassert>

namespace engine {
namespace {

// Relaxed ordering is enough, as the counter guards no other data; only the count itself must be
// exact across threads.
std::atomic<int> live{0};

}  // namespace

Texture::Texture(int width, int height, Color32 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), instanceId_(NextInstanceId()) {
    // Widening before multiplying keeps large sizes from overflowing int: 65536 by 65536 does not
    // fit in 32 bits.
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill);
    live.fetch_add(1, std::memory_order_relaxed);
}

Texture::Texture(int width, int height, NoPixels)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      instanceId_(NextInstanceId()),
      readable_(false) {
    live.fetch_add(1, std::memory_order_relaxed);
}

Texture::~Texture() {
    live.fetch_sub(1, std::memory_order_relaxed);
}

int Texture::liveCount() {
    return live.load(std::memory_order_relaxed);
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color32 fill) {
    return std::make_shared<Texture>(width, height, fill);
}

// The pixel count must equal width times height exactly, or the result is null. Zero by zero with
// no pixels is accepted.
std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<Color32> pixels) {
    if (width < 0 || height < 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return nullptr;
    // Starting at zero size avoids filling an array that the moved-in pixels would replace at
    // once.
    auto texture = std::make_shared<Texture>(0, 0);
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_ = std::move(pixels);
    return texture;
}

// `error` may be null and is written only when the codec fails, so a caller should not read it
// after success.
std::shared_ptr<Texture> Texture::Decode(std::span<const std::uint8_t> bytes, std::string* error) {
    ImageCodec::Image image;
    std::string reason;
    if (!ImageCodec::Decode(bytes, image, reason)) {
        if (error) *error = reason;
        return nullptr;
    }
    return FromPixels(image.width, image.height, std::move(image.pixels));
}

const std::shared_ptr<Texture>& Texture::white() {
    // Built on first use and then shared by every caller, so a change made to its pixels or filter
    // shows everywhere.
    static const std::shared_ptr<Texture> texture = [] {
        auto t = Create(1, 1, {255, 255, 255, 255});
        t->SetName("White");
        t->SetFilter(TextureFilter::Point);
        return t;
    }();
    return texture;
}

Color32 Texture::GetPixel(int x, int y) const {
    // A coordinate outside the image reads as a default Color32, so the result alone does not tell
    // a miss from a real pixel of that value.
    if (!readable_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // In a texture 4 wide, pixel (1, 2) is element 2 * 4 + 1 = 9.
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Texture::SetPixel(int x, int y, Color32 color) {
    if (!readable_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = color;
}

bool Texture::SetPixels(std::vector<Color32> pixels) {
    // A list of the wrong length is refused and the old pixels stay, which keeps the array matched
    // to the size.
    if (!readable_ || pixels.size() != pixels_.size()) return false;
    pixels_ = std::move(pixels);
    return true;
}

void Texture::SetPixelBlock(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> block) {
    assert(block.size() >=
               static_cast<size_t>(std::max(blockWidth, 0)) * static_cast<size_t>(std::max(blockHeight, 0)) &&
           "Texture::SetPixelBlock: block smaller than its size");
    if (!readable_) return;
    for (int row = 0; row < blockHeight; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= height_) continue;
        for (int col = 0; col < blockWidth; ++col) {
            const int tx = x + col;
            if (tx < 0 || tx >= width_) continue;
            // The block is indexed by its full width even when clipped, so the visible part does
            // not shift: with x = -1 and a block 3 wide, column 0 is dropped and column 1 lands at
            // x = 0.
            pixels_[static_cast<size_t>(ty) * static_cast<size_t>(width_) + static_cast<size_t>(tx)] =
                block[static_cast<size_t>(row) * static_cast<size_t>(blockWidth) + static_cast<size_t>(col)];
        }
    }
}

// Copies from the active render target, or the screen when none is active. The device call takes
// no region, so even a one-pixel request asks for the whole source.
void Texture::ReadPixels(int x, int y, int width, int height, int destX, int destY) {
    Graphics* graphics = Graphics::main();
    if (!readable_ || !graphics || width <= 0 || height <= 0) return;
    int sourceWidth = 0;
    int sourceHeight = 0;
    const std::vector<Color32> source =
        graphics->device().ReadPixels(RenderTarget::active(), sourceWidth, sourceHeight);
    // The loops index by the reported size, so a list of another length would be read out of
    // bounds. An empty 0 by 0 result passes, and then every pixel is clipped away.
    if (source.size() != static_cast<size_t>(sourceWidth) * static_cast<size_t>(sourceHeight)) return;
    for (int row = 0; row < height; ++row) {
        const int sy = y + row;
        const int ty = destY + row;
        // Source and destination are clipped separately; a pixel is copied only when both ends
        // exist, and destination pixels without a source keep their value.
        if (sy < 0 || sy >= sourceHeight || ty < 0 || ty >= height_) continue;
        for (int col = 0; col < width; ++col) {
            const int sx = x + col;
            const int tx = destX + col;
            if (sx < 0 || sx >= sourceWidth || tx < 0 || tx >= width_) continue;
            pixels_[static_cast<size_t>(ty) * static_cast<size_t>(width_) + static_cast<size_t>(tx)] =
                source[static_cast<size_t>(sy) * static_cast<size_t>(sourceWidth) + static_cast<size_t>(sx)];
        }
    }
}

std::vector<std::uint8_t> Texture::EncodeToPng() const {
    // A render target's colour texture ends here with no bytes; encode the copy from
    // RenderTarget::ToTexture instead.
    if (!readable_) return {};
    return ImageCodec::EncodePng(width_, height_, pixels_);
}

}  // namespace engine
