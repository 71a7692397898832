#pragma once
#include "engine/render/device/RenderDevice.h"

#include <memory>

namespace engine {

// Draws with OpenGL 3.3 core (keeping to what GLES 3.0 also has) in the context current when it was
// made. Textures, meshes, programs and targets go to the GPU on first use and again after they change.
// Destroy it before the context.
class GlRenderDevice final : public RenderDevice {
public:
    GlRenderDevice();
    ~GlRenderDevice() override;

    void BeginFrame(int screenWidth, int screenHeight) override;
    void BeginPass(const RenderPass& pass) override;
    void Draw(const DrawCall& call) override;
    void EndPass() override;
    void EndFrame() override;
    std::vector<Color32> ReadPixels(const RenderTarget* target, int& width, int& height) override;
    void Blit(const Texture& source, const RenderTarget& target) override;
    void CopyToTarget(const RenderTarget* source, const RenderTarget& destination) override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
