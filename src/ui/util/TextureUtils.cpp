/*
 * Decodes image bytes into a texture, or copies a render target's pixels into a newly created one.
 */
#include "src/ui/util/TextureUtils.h"

#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

namespace Tavo {

std::shared_ptr<engine::Texture> TextureUtils::FromBytes(std::span<const std::uint8_t> bytes) {
    return engine::Texture::Decode(bytes);
}

std::shared_ptr<engine::Texture> TextureUtils::FromRenderTexture(engine::RenderTarget* target, int width,
                                                                 int height) {
    // Our textures are always 8-bit RGBA; the renderer samples without mipmaps.
    std::shared_ptr<engine::Texture> texture = engine::Texture::Create(width, height);
    engine::RenderTarget::SetActive(target);
    // ReadPixels takes no source argument: it reads the active target, so SetActive has to come
    // first.
    texture->ReadPixels(0, 0, target->width(), target->height(), 0, 0);
    texture->Apply();
    return texture;
}

}  // namespace Tavo
