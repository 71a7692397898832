/*
 * Records passes and draw calls instead of rasterising them, while keeping enough CPU pixels for
 * read-backs to work. BeginPass opens a record, Draw appends to it and EndPass closes it; the
 * records stay until the next BeginFrame or a Clear. A render target's pixels hang on its texture
 * as a GpuResource, created on first use, and change through solid-colour clears, Blit and
 * CopyToTarget, not through Draw. The screen has no pixel buffer, only its size and last clear
 * colour.
 */
#include "engine/render/device/HeadlessRenderDevice.h"

#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cassert>
#include <memory>

namespace engine {
namespace {

// A target's contents, kept with its image so they go when the target does.
struct HeadlessImage final : GpuResource {
    std::vector<Color32> pixels;
};

// Null when the texture has no resource yet or holds one of another type, since dynamic_cast gives
// null in both cases.
HeadlessImage* ImageOf(const Texture& texture) {
    return dynamic_cast<HeadlessImage*>(texture.gpu());
}

HeadlessImage& ImageFor(const RenderTarget& target) {
    const Texture& colour = *target.texture();
    if (HeadlessImage* image = ImageOf(colour)) return *image;
    auto fresh = std::make_unique<HeadlessImage>();
    fresh->pixels.resize(static_cast<size_t>(target.width()) * static_cast<size_t>(target.height()));
    // The reference is taken before ownership moves to the texture; the heap object itself stays
    // where it is, so it remains valid.
    HeadlessImage& image = *fresh;
    colour.SetGpu(std::move(fresh));
    return image;
}

// The texel nearest each target pixel's centre, as a stretched GPU copy samples.
void Stretch(std::vector<Color32> pixels, long long sw, long long sh, HeadlessImage& image, long long dw,
             long long dh) {
    // A source with no area, or with fewer pixels than its size claims, blanks the image instead
    // of being read out of bounds.
    if (sw <= 0 || sh <= 0 || pixels.size() < static_cast<size_t>(sw * sh)) {
        std::fill(image.pixels.begin(), image.pixels.end(), Color32{});
        return;
    }
    for (long long y = 0; y < dh; ++y) {
        // Integer form of (y + 0.5) * sh / dh. Shrinking 4 rows to 2 picks rows 1 and 3; growing 2
        // to 4 picks 0, 0, 1, 1. As 2 * y + 1 is below 2 * dh, the result stays below sh.
        const long long sy = (2 * y + 1) * sh / (2 * dh);
        for (long long x = 0; x < dw; ++x) {
            const long long sx = (2 * x + 1) * sw / (2 * dw);
            image.pixels[static_cast<size_t>(y * dw + x)] = pixels[static_cast<size_t>(sy * sw + sx)];
        }
    }
}

}  // namespace

void HeadlessRenderDevice::BeginFrame(int screenWidth, int screenHeight) {
    passes_.clear();
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
    ++frames_;
}

void HeadlessRenderDevice::BeginPass(const RenderPass& pass) {
    assert(!inPass_ && "HeadlessRenderDevice: a pass began inside another");
    inPass_ = true;
    passes_.push_back(Pass{pass, {}});
    // With any other clear flag the earlier contents survive, as passes may stack on one target.
    if (pass.clear != CameraClearFlags::SolidColor) return;
    if (!pass.target) {
        screenCleared_ = pass.background;
        return;
    }
    HeadlessImage& image = ImageFor(*pass.target);
    std::fill(image.pixels.begin(), image.pixels.end(), Color32::FromColor(pass.background));
}

void HeadlessRenderDevice::Draw(const DrawCall& call) {
    assert(inPass_ && "HeadlessRenderDevice: draw outside a pass");
    // Where asserts are compiled out, this drops a stray call rather than adding it to a finished
    // pass or calling back() on an empty list.
    if (!inPass_) return;
    passes_.back().draws.push_back(call);
}

void HeadlessRenderDevice::EndPass() {
    inPass_ = false;
}

std::vector<Color32> HeadlessRenderDevice::ReadPixels(const RenderTarget* target, int& width, int& height) {
    if (target) {
        width = target->width();
        height = target->height();
        // A target not used before gets its image here, so the result still has one entry per
        // pixel.
        return ImageFor(*target).pixels;
    }
    width = screenWidth_;
    height = screenHeight_;
    // The screen is made up on demand as one flat colour; before the first BeginFrame its size is
    // 0 by 0 and the result is empty.
    return std::vector<Color32>(static_cast<size_t>(width) * static_cast<size_t>(height),
                                Color32::FromColor(screenCleared_));
}

void HeadlessRenderDevice::Blit(const Texture& source, const RenderTarget& target) {
    assert(!inPass_ && "HeadlessRenderDevice: blit inside a pass");
    // Readable CPU pixels win over an image kept by this device, which is consulted only when
    // there are none.
    const std::vector<Color32>* from = source.isReadable() ? &source.pixels() : nullptr;
    if (const HeadlessImage* drawn = ImageOf(source); !from && drawn) from = &drawn->pixels;
    HeadlessImage& image = ImageFor(target);
    if (!from || from->empty()) {  // a target never drawn into, or an empty texture
        std::fill(image.pixels.begin(), image.pixels.end(), Color32{});
        return;
    }
    // Stretch takes its pixels by value, so blitting a target's own texture into it reads from an
    // unchanged copy.
    Stretch(*from, source.width(), source.height(), image, target.width(), target.height());
}

void HeadlessRenderDevice::CopyToTarget(const RenderTarget* source, const RenderTarget& destination) {
    assert(!inPass_ && "HeadlessRenderDevice: copy inside a pass");
    if (source == &destination) return;
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels = ReadPixels(source, width, height);  // a copy: the source stays
    Stretch(std::move(pixels), width, height, ImageFor(destination), destination.width(),
            destination.height());
}

}  // namespace engine
