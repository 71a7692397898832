#pragma once
#include "engine/render/device/DrawCall.h"
#include "engine/render/device/RenderDevice.h"
#include "engine/render/device/RenderPass.h"

#include <vector>

namespace engine {

// A render device that draws nothing and records what it was asked to draw, for headless runs and
// tests of draw order. Read-backs return the colour the target was last cleared to, or what was last
// blitted into it (copied on the CPU).
class HeadlessRenderDevice final : public RenderDevice {
public:
    struct Pass {
        RenderPass pass;
        std::vector<DrawCall> draws;
    };

    void BeginFrame(int screenWidth, int screenHeight) override;
    void BeginPass(const RenderPass& pass) override;
    void Draw(const DrawCall& call) override;
    void EndPass() override;
    void EndFrame() override {}
    std::vector<Color32> ReadPixels(const RenderTarget* target, int& width, int& height) override;
    void Blit(const Texture& source, const RenderTarget& target) override;
    void CopyToTarget(const RenderTarget* source, const RenderTarget& destination) override;

    // The passes since the last frame began, on-demand renders included.
    const std::vector<Pass>& passes() const { return passes_; }
    int frameCount() const { return frames_; }
    void Clear() { passes_.clear(); }

private:
    std::vector<Pass> passes_;
    bool inPass_ = false;
    int frames_ = 0;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    Color screenCleared_ = Color::Clear();
};

}  // namespace engine
