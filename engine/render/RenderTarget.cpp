/*
 * Pairs an image the device draws into with a pixel-less texture that materials can sample, and
 * fetches its pixels through the main graphics' device. ToTexture builds its CPU-side copy on top
 * of ReadPixels.
 */
#include "engine/render/RenderTarget.h"

#include "engine/render/Graphics.h"
#include "engine/render/InstanceId.h"
#include "engine/render/device/RenderDevice.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

// Depth is rounded up to 16 or 24 bits and capped there: 8 becomes 16, 17 becomes 24, 32 becomes
// 24.
RenderTarget::RenderTarget(int width, int height, int depthBits)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      depthBits_(depthBits <= 0 ? 0 : (depthBits <= 16 ? 16 : 24)),
      instanceId_(NextInstanceId()),
      texture_(new Texture(width_, height_, Texture::NoPixels{})) {
    texture_->SetName("RenderTarget colour");
}

RenderTarget::~RenderTarget() {
    // active_ is a raw pointer; left set, it would dangle and a later read would use it.
    if (active_ == this) active_ = nullptr;
}

std::shared_ptr<RenderTarget> RenderTarget::Create(int width, int height, int depthBits) {
    return std::make_shared<RenderTarget>(width, height, depthBits);
}

std::vector<Color32> RenderTarget::ReadPixels() const {
    Graphics* graphics = Graphics::main();
    if (!graphics) return {};
    int w = 0;
    int h = 0;
    std::vector<Color32> pixels = graphics->device().ReadPixels(this, w, h);
    if (w != width_ || h != height_) return {};
    return pixels;
}

std::shared_ptr<Texture> RenderTarget::ToTexture() const {
    std::vector<Color32> pixels = ReadPixels();
    if (pixels.empty()) return Texture::Create(width_, height_);
    return Texture::FromPixels(width_, height_, std::move(pixels));
}

}  // namespace engine
