#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace engine {

class Mesh;
class Sprite;

// Draws a sprite as a quad in the object's xy plane, tinted by `color` and optionally mirrored. Uses the
// shared default material unless given another; the sprite's image is its main texture.
class SpriteRenderer final : public Renderer {
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    Color color() const { return color_; }
    void SetColor(Color color);
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip);
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip);
    // Tiled: the quad is `size` world units (about the sprite's pivot) and the image repeats at its own
    // size, which needs a whole-texture sprite with repeat wrapping. Zero size: the sprite's own size.
    Vector2 tiledSize() const { return tiledSize_; }
    void SetTiledSize(Vector2 size);

    Bounds bounds() const override;
    void CollectDraws(std::vector<DrawCall>& out) override;

private:
    friend class RenderFields;
    void Rebuild() const;  // the quad follows the sprite lazily

    std::shared_ptr<const Sprite> sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    Vector2 tiledSize_;
    mutable bool dirty_ = true;
    std::shared_ptr<Mesh> mesh_;  // rebuilt in place, never replaced
};

}  // namespace engine
