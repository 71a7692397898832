/*
 * Keeps one texture choice and swaps the button's picture to match it, doing no work when the same
 * texture is set again.
 */
#include "src/builds/SkinButton.h"

#include "src/parts/rendering/PartTexture.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Tavo {

void SkinButton::SetTexture(const PartTexture* texture) {
    if (texture == texture_) return;
    texture_ = texture;
    engine::Image* shown = image.Get();
    if (!shown) return;
    std::shared_ptr<const engine::Sprite> sprite;
    if (texture && texture->icon) {
        sprite = texture->icon;
    } else if (texture && !texture->textures.empty() && texture->textures.front().texture) {
        sprite = engine::Sprite::Create(texture->textures.front().texture->texture(), {}, {0.5f, 0.5f});
    }
    // Still null for no texture, or for one with neither icon nor layer image, so the previous
    // picture does not stay.
    shown->SetSprite(std::move(sprite));
}

}  // namespace Tavo
