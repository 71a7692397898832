#pragma once
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <string>

namespace engine {

class Texture;

// A rectangle of a texture shown at a size: `pixelsPerUnit` texels make one world unit, and the pivot
// (0..1 across the rectangle) sits at the object's position.
class Sprite {
public:
    // The whole texture when `rect` is empty. Null for a null texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect = {},
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }  // in texels, origin bottom-left
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // World size at scale 1.
    Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    // Texture coordinates of the rectangle's corners.
    Rect uvRect() const;

    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit);

private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
};

}  // namespace engine
