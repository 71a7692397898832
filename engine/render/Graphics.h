#pragma once
#include "engine/core/HandlerList.h"
#include "engine/render/device/DrawCall.h"
#include "engine/render/device/RenderDevice.h"

#include <memory>
#include <vector>

namespace engine {

class Camera;
class Engine;
class Material;
class MaterialPropertyBlock;
class Mesh;
class RenderTarget;
struct RenderPass;
class Texture;

// Draws the frame: at the engine's render step every enabled camera, in ascending depth, draws the
// renderers it sees, sorted; then the screen-space overlay (the UI) draws. One exists while the game
// draws (`Graphics::main()`), over the GL device in a window or the headless recorder.
//
// Draw order within a camera: opaque queues (2500 and below) first, by queue, near to far; then the
// transparent ones by sorting layer, order in layer, render queue, far to near, and finally the order
// the renderers were enabled in.
class Graphics {
public:
    Graphics(Engine& engine, std::unique_ptr<RenderDevice> device);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    static Graphics* main() { return main_; }
    RenderDevice& device() { return *device_; }

    void RenderFrame();
    void RenderCamera(Camera& camera);
    // Whether the engine's render step draws the frame (it does unless told otherwise). Without it
    // nothing is drawn until RenderFrame is called, for runs that only need a picture now and then.
    bool drawsEveryFrame() const { return drawsEveryFrame_; }
    void SetDrawsEveryFrame(bool draws) { drawsEveryFrame_ = draws; }

    // Runs after the cameras inside a screen pass; handlers draw with DrawMeshNow.
    HandlerList<> onRenderOverlay;
    // Draws at once into the pass under way (the overlay, or a camera's).
    void DrawMeshNow(const Mesh& mesh, int subMesh, const Material& material,
                     const MaterialPropertyBlock* block, const Matrix4x4& model, const Matrix4x4& view,
                     const Matrix4x4& projection, const Texture* mainTexture = nullptr);

    // The pixels of the screen as last drawn (bottom row first), as a readable texture.
    std::shared_ptr<Texture> CaptureScreenshot();
    // Copies the texture's image into the target on the GPU, stretched to the target's size; works for
    // another target's image too. Not while a pass draws.
    void Blit(const Texture& source, RenderTarget& target);

    // Transparent-draw order, exposed for sorting code that mimics it.
    static bool DrawsBefore(const DrawCall& a, const DrawCall& b);

private:
    // The camera's image effect over the pass just drawn.
    void ApplyImageEffect(const Material& effect, const RenderPass& drawn);

    static inline Graphics* main_ = nullptr;

    Engine& engine_;
    std::unique_ptr<RenderDevice> device_;
    std::vector<DrawCall> draws_;      // reused every pass
    std::vector<DrawCall> sortSpare_;  // the merge sort's other half, reused too
    std::vector<Camera*> cameras_;
    std::shared_ptr<RenderTarget> effectCopy_;  // pass-sized, remade when the size changes
    std::shared_ptr<Mesh> fullScreenQuad_;
    bool inPass_ = false;
    bool drawsEveryFrame_ = true;
};

}  // namespace engine
