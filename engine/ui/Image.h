#pragma once
#include "engine/math/Vector4.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageFillMethod.h"
#include "engine/ui/ImageType.h"
#include "engine/ui/layout/LayoutSource.h"

#include <memory>

namespace engine {

class Sprite;

// A sprite (or plain colour, without one) filling the rectangle:
//  - Simple: stretched over the rectangle.
//  - Sliced: the sprite's edges keep their size and the middle stretches; the border is in sprite
//    texels (left, bottom, right, top), and shrinks in proportion when the rectangle is smaller.
//  - Filled: only a part is shown, `fillAmount` (0..1) of it, cut horizontally, vertically or as a
//    pie around a corner (Radial90), an edge's middle (Radial180) or the centre (Radial360).
// A sprite texel is one canvas unit at 100 pixels per unit.
class Image final : public Graphic, public LayoutSource {
public:
    using Type = ImageType;
    using FillMethod = ImageFillMethod;
    // `fillOrigin` by method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 0 lower-left,
    // 1 upper-left, 2 upper-right, 3 lower-right; Radial180 0 bottom, 1 left, 2 top, 3 right; Radial360
    // 0 bottom, 1 right, 2 top, 3 left.
    static constexpr float kReferencePixelsPerUnit = 100.0f;

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    Type type() const { return type_; }
    void SetType(Type type);
    // Left, bottom, right, top in sprite texels.
    Vector4 sliceBorder() const { return border_; }
    void SetSliceBorder(Vector4 border);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to [0, 1]
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise);

    // Preferred: the sprite's size; minimum of a sliced image: its borders.
    float minSize(Axis axis) const override;
    float preferredSize(Axis axis) const override;
    float flexibleSize(Axis) const override { return -1; }

protected:
    void PopulateMesh(UIMesh& mesh) override;

private:
    friend class UIFields;
    float UnitsPerTexel() const;
    void Sliced(UIMesh& mesh, Rect r, Rect uv, Color c) const;
    void Filled(UIMesh& mesh, Rect r, Rect uv, Color c) const;

    std::shared_ptr<const Sprite> sprite_;
    Type type_ = Type::Simple;
    Vector4 border_;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
};

}  // namespace engine
