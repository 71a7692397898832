/*
 * Describes a rectangle of a texture with its pivot and scale, and converts it from texels to
 * texture coordinates. Create rejects a null texture, which the constructor relies on not getting.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Texture.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f) {
    name_ = texture_->name();
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    if (!texture) return nullptr;
    if (rect.width <= 0 || rect.height <= 0)
        rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
}

// On a 256 by 128 texture, the rectangle (64, 32, 128, 64) gives (0.25, 0.25, 0.5, 0.5).
Rect Sprite::uvRect() const {
    const float w = static_cast<float>(texture_->width());
    const float h = static_cast<float>(texture_->height());
    if (w <= 0 || h <= 0) return {0, 0, 1, 1};
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine
