#pragma once
#include "engine/render/Color32.h"

#include <vector>

namespace engine {

struct DrawCall;
struct RenderPass;
class RenderTarget;
class Texture;

// What draws: OpenGL in a window, or a recorder for headless runs and tests. The frame calls
// BeginFrame, then per camera BeginPass, Draw for each sorted call, EndPass, and finally EndFrame.
// Passes may also come outside a frame (a camera rendered on demand).
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
    virtual void BeginPass(const RenderPass& pass) = 0;
    virtual void Draw(const DrawCall& call) = 0;
    virtual void EndPass() = 0;
    virtual void EndFrame() = 0;

    // The pixels of a render target, or of the screen for null, bottom row first.
    virtual std::vector<Color32> ReadPixels(const RenderTarget* target, int& width, int& height) = 0;
    // Replaces the target's image with the texture's, stretched to fit; outside a pass.
    virtual void Blit(const Texture& source, const RenderTarget& target) = 0;
    // Copies what was drawn into `source` (null: the screen) into `destination`, stretched to fit;
    // outside a pass. Unlike Blit it reads the screen too.
    virtual void CopyToTarget(const RenderTarget* source, const RenderTarget& destination) = 0;
};

}  // namespace engine
