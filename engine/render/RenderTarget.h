#pragma once
#include "engine/render/Color32.h"
#include "engine/render/device/GpuResource.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture;

// An off-screen image a camera draws into, with a depth buffer, whose colour image materials can
// sample and whose pixels can be read back.
class RenderTarget {
public:
    RenderTarget(int width, int height, int depthBits = 24);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    static std::shared_ptr<RenderTarget> Create(int width, int height, int depthBits = 24);

    int width() const { return width_; }
    int height() const { return height_; }
    int depthBits() const { return depthBits_; }  // 0, 16 or 24
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int instanceId() const { return instanceId_; }

    // The colour image, for materials; it has no CPU pixels.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // What was last drawn, bottom row first, through the current render device (empty without one).
    std::vector<Color32> ReadPixels() const;
    // A readable copy of the image (transparent when nothing can be read).
    std::shared_ptr<Texture> ToTexture() const;

    // The target Texture::ReadPixels reads from; null for the screen. A target stops being active
    // when it is destroyed.
    static RenderTarget* active() { return active_; }
    static void SetActive(RenderTarget* target) { active_ = target; }

    // For render devices.
    GpuResource* gpu() const { return gpu_.get(); }
    void SetGpu(std::unique_ptr<GpuResource> resource) const { gpu_ = std::move(resource); }

private:
    static inline RenderTarget* active_ = nullptr;

    int width_;
    int height_;
    int depthBits_;
    std::string name_ = "RenderTarget";
    int instanceId_;
    std::shared_ptr<Texture> texture_;
    mutable std::unique_ptr<GpuResource> gpu_;
};

}  // namespace engine
