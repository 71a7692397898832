/*
 * Records passes and their draw calls in memory instead of rendering them. A frame starts with
 * BeginFrame, then passes open and close one at a time with draws in between. ReadPixels answers
 * from the remembered clear colours alone, so recorded draws never show in its result.
 */
#include "engine/render/HeadlessRenderDevice.h"

#include "engine/render/RenderTarget.h"

#include <cassert>

namespace engine {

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
    // Other clear flags leave the remembered colour alone, and BeginFrame does not reset it, so it
    // may date from an earlier frame.
    if (pass.clear == CameraClearFlags::SolidColor) cleared_[pass.target] = pass.background;
}

void HeadlessRenderDevice::Draw(const DrawCall& call) {
    assert(inPass_ && "HeadlessRenderDevice: draw outside a pass");
    if (!inPass_) return;
    passes_.back().draws.push_back(call);
}

void HeadlessRenderDevice::EndPass() {
    inPass_ = false;
}

std::vector<Color32> HeadlessRenderDevice::ReadPixels(const RenderTarget* target, int& width, int& height) {
    width = target ? target->width() : screenWidth_;
    height = target ? target->height() : screenHeight_;
    // Stays in use for a target that no pass has cleared to a colour; null means the screen.
    Color fill = Color::Clear();
    if (auto it = cleared_.find(target); it != cleared_.end()) fill = it->second;
    return std::vector<Color32>(static_cast<size_t>(width) * static_cast<size_t>(height),
                                Color32::FromColor(fill));
}

}  // namespace engine
