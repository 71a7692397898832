#pragma once
#include <cstdint>
#include <memory>
#include <span>

namespace engine {
class RenderTarget;
class Texture;
}  // namespace engine

namespace Tavo {

// Textures from encoded image bytes and from render targets.
class TextureUtils {
public:
    // PNG or JPEG; null for bytes that are no decodable image.
    static std::shared_ptr<engine::Texture> FromBytes(std::span<const std::uint8_t> bytes);
    // Copies the target's whole area to (0, 0) of a new width × height texture. The target stays the
    // active one afterwards.
    static std::shared_ptr<engine::Texture> FromRenderTexture(engine::RenderTarget* target, int width,
                                                              int height);
};

}  // namespace Tavo
