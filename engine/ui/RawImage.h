#pragma once
#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/layout/LayoutSource.h"

#include <memory>

namespace engine {

class Texture;

// A texture stretched over the rectangle, for images that are no sprites: a render target's picture,
// a downloaded image. `uvRect` picks the part of the texture shown (0..1 across it).
class RawImage final : public Graphic, public LayoutSource {
public:
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture);
    Rect uvRect() const { return uvRect_; }
    void SetUVRect(Rect uv);

    // Preferred: the shown part of the texture, one texel per canvas unit.
    float minSize(Axis) const override { return 0; }
    float preferredSize(Axis axis) const override;
    float flexibleSize(Axis) const override { return -1; }

protected:
    void PopulateMesh(UIMesh& mesh) override;

private:
    friend class UIFields;
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
