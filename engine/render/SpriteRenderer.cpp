/*
 * Turns a sprite, tint, flips and tiled size into a four-vertex mesh and submits it as one draw.
 * Setters only mark the quad dirty; bounds() and CollectDraws rebuild it when next asked, so
 * several changes cost one rebuild. The object's transform is applied at that point and never
 * baked into the mesh, so moving the object needs no rebuild.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/materials/Material.h"
#include "engine/render/mesh/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <utility>

namespace engine {

SpriteRenderer::SpriteRenderer() : mesh_(Mesh::Create("Sprite")) {
    SetSharedMaterial(Material::defaultMaterial());
}
SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::SetSprite(std::shared_ptr<const Sprite> sprite) {
    sprite_ = std::move(sprite);
    // Marked dirty even when the sprite is the same one, unlike the other setters, which skip
    // equal values.
    dirty_ = true;
}
void SpriteRenderer::SetColor(Color color) {
    if (color == color_) return;
    color_ = color;
    dirty_ = true;
}
void SpriteRenderer::SetFlipX(bool flip) {
    if (flip == flipX_) return;
    flipX_ = flip;
    dirty_ = true;
}
void SpriteRenderer::SetFlipY(bool flip) {
    if (flip == flipY_) return;
    flipY_ = flip;
    dirty_ = true;
}

void SpriteRenderer::SetTiledSize(Vector2 size) {
    if (size.x == tiledSize_.x && size.y == tiledSize_.y) return;
    tiledSize_ = size;
    dirty_ = true;
}

// Const so that bounds() can call it; it changes only the mutable flag and the mesh behind the
// pointer.
void SpriteRenderer::Rebuild() const {
    dirty_ = false;
    mesh_->Clear();
    if (!sprite_) return;
    const bool tiled = tiledSize_.x != 0 || tiledSize_.y != 0;
    const Vector2 size = tiled ? tiledSize_ : sprite_->size();
    const Vector2 pivot = sprite_->pivot();
    // The pivot lands on the local origin: a quad 2 wide with pivot x 0.25 runs from -0.5 to 1.5.
    const float x0 = -pivot.x * size.x;
    const float y0 = -pivot.y * size.y;
    const float x1 = x0 + size.x;
    const float y1 = y0 + size.y;
    Rect uv = sprite_->uvRect();
    if (tiled) {
        // Repeats of the image across the quad, counted from the pivot's corner of the first copy.
        const Vector2 own = sprite_->size();
        // A 2 by 2 sprite tiled to 6 by 2 repeats 3 times across and once up, so a uv width of 1
        // becomes 3.
        const float repeatsX = own.x > 0 ? size.x / own.x : 1.0f;
        const float repeatsY = own.y > 0 ? size.y / own.y : 1.0f;
        uv = Rect(uv.x, uv.y, uv.width * repeatsX, uv.height * repeatsY);
    }
    // A flip mirrors the quad about the pivot and swaps its texture coordinates.
    float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
    float ax0 = x0, ax1 = x1, ay0 = y0, ay1 = y1;
    if (flipX_) {
        // The span -0.5 to 1.5 becomes -1.5 to 0.5. The lower edge stays first, so the corner
        // order, and with it the side the quad faces, survives a flip.
        ax0 = -x1;
        ax1 = -x0;
        std::swap(u0, u1);
    }
    if (flipY_) {
        ay0 = -y1;
        ay1 = -y0;
        std::swap(v0, v1);
    }
    // Corners go bottom-left, top-left, top-right, bottom-right; the uvs below must follow the
    // same order.
    mesh_->SetVertices({{ax0, ay0, 0}, {ax0, ay1, 0}, {ax1, ay1, 0}, {ax1, ay0, 0}});
    mesh_->SetUVs(0, std::vector<Vector2>{{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
    mesh_->SetColors({color_, color_, color_, color_});
    mesh_->SetIndices({0, 1, 2, 3}, MeshTopology::Quads);
}

Bounds SpriteRenderer::bounds() const {
    if (dirty_) Rebuild();
    return mesh_->bounds().Transformed(transform()->localToWorldMatrix());
}

void SpriteRenderer::CollectDraws(std::vector<DrawCall>& out) {
    if (dirty_) Rebuild();
    // Reads the shared material, because material() would give each sprite renderer its own copy.
    const Material* material = sharedMaterial().get();
    if (!sprite_ || !material) return;
    DrawCall d;
    // The draw borrows raw pointers to the mesh, material, block and texture, so it must be used
    // before this renderer changes or goes away.
    d.mesh = mesh_.get();
    d.material = material;
    d.block = PropertyBlockFor(0);
    d.mainTexture = sprite_->texture().get();
    d.model = transform()->localToWorldMatrix();
    out.push_back(d);
}

}  // namespace engine
