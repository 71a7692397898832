/*
 * Draws the chosen part of a texture as one quad over the object's rectangle; the setters mark
 * layout as well as vertices, because texture and UV rectangle both feed the preferred size.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    if (texture == texture_) return;
    texture_ = std::move(texture);
    SetVerticesDirty();
    SetLayoutDirty();
}

void RawImage::SetUVRect(Rect uv) {
    uvRect_ = uv;
    SetVerticesDirty();
    SetLayoutDirty();
}

float RawImage::preferredSize(Axis axis) const {
    if (!texture_) return 0;
    // A 256-texel width with uvRect_.width 0.5 gives 128.
    return axis == Axis::Horizontal ? static_cast<float>(texture_->width()) * uvRect_.width
                                    : static_cast<float>(texture_->height()) * uvRect_.height;
}

void RawImage::PopulateMesh(UIMesh& mesh) {
    UIMesh::AddRect(mesh.Use(texture_), rectTransform()->rect(), uvRect_, color());
}

}  // namespace engine
