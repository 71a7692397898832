#pragma once
#include "engine/render/Color32.h"
#include "engine/render/device/GpuResource.h"
#include "engine/render/TextureFilter.h"
#include "engine/render/TextureWrap.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// An RGBA image for drawing. Pixels are readable and writable on the CPU (row 0 is the bottom row);
// changes reach the GPU after `Apply`. A render target's colour image has no CPU pixels and is
// not readable.
class Texture {
public:
    Texture(int width, int height, Color32 fill = {0, 0, 0, 0});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> Create(int width, int height, Color32 fill = {0, 0, 0, 0});
    // Null when the size does not match the pixel count.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<Color32> pixels);
    // PNG or JPEG file bytes. Null with the reason in `error` (when given) for anything else.
    static std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
    // A 1x1 opaque white image, drawn wherever a material has no texture.
    static const std::shared_ptr<Texture>& white();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int instanceId() const { return instanceId_; }

    bool isReadable() const { return readable_; }
    // Outside the image, or on an unreadable texture, reads transparent black and writes nothing.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    const std::vector<Color32>& pixels() const { return pixels_; }
    // False (and nothing changes) when the count is not width * height.
    bool SetPixels(std::vector<Color32> pixels);
    // Copies a block into the image at (x, y); parts outside are cut off.
    void SetPixelBlock(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> block);
    // Copies the rectangle at (x, y) of the active render target (the screen when none is active), as
    // last drawn, into the image at (destX, destY); parts outside either are cut off. Needs a renderer
    // (Graphics::main()); without one, or on an unreadable texture, nothing changes. Call Apply after.
    void ReadPixels(int x, int y, int width, int height, int destX, int destY);
    // The pixel changes go to the GPU before the next draw that samples this texture.
    void Apply() { ++version_; }

    TextureFilter filter() const { return filter_; }
    void SetFilter(TextureFilter filter) { filter_ = filter; }
    TextureWrap wrap() const { return wrap_; }
    void SetWrap(TextureWrap wrap) { wrap_ = wrap; }

    // PNG file bytes of the image; empty for an unreadable texture.
    std::vector<std::uint8_t> EncodeToPng() const;

    // How many textures exist right now, render targets' images included (for leak checks).
    static int liveCount();

    // For render devices.
    std::uint64_t version() const { return version_; }
    GpuResource* gpu() const { return gpu_.get(); }
    void SetGpu(std::unique_ptr<GpuResource> resource) const { gpu_ = std::move(resource); }

private:
    friend class RenderTarget;
    struct NoPixels {};
    Texture(int width, int height, NoPixels);

    int width_;
    int height_;
    std::string name_;
    int instanceId_;
    bool readable_ = true;
    std::vector<Color32> pixels_;
    TextureFilter filter_ = TextureFilter::Bilinear;
    TextureWrap wrap_ = TextureWrap::Clamp;
    std::uint64_t version_ = 1;
    mutable std::unique_ptr<GpuResource> gpu_;
};

}  // namespace engine
