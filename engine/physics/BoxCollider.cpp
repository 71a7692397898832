/*
 * Describes a box by its four local corners, which both the physics shape and the bounds are
 * derived from. Setters report a real change through ShapeChanged().
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/world/Affine2.h"
#include "engine/physics/world/ShapeList.h"

namespace engine {

void BoxCollider::SetSize(Vector2 size) {
    // Compares components directly, because Vector2's == would swallow changes smaller than about
    // 1e-5.
    if (size.x == size_.x && size.y == size_.y) return;
    size_ = size;
    ShapeChanged();
}

void BoxCollider::SetOffset(Vector2 offset) {
    if (offset.x == offset_.x && offset.y == offset_.y) return;
    offset_ = offset;
    ShapeChanged();
}

// Size (2, 1) at offset (0, 0) gives (-1, -0.5), (1, -0.5), (1, 0.5), (-1, 0.5).
std::array<Vector2, 4> BoxCollider::Corners() const {
    const Vector2 h = size_ * 0.5f;
    return {offset_ + Vector2(-h.x, -h.y), offset_ + Vector2(h.x, -h.y), offset_ + Vector2(h.x, h.y),
            offset_ + Vector2(-h.x, h.y)};
}

void BoxCollider::BuildShapes(const Affine2& toBody, ShapeList& out) const {
    std::array<Vector2, 4> corners = Corners();
    for (Vector2& c : corners) c = toBody * c;
    out.AddConvexPolygon(corners);
}

Rect BoxCollider::ComputeBounds(const Affine2& toWorld) const {
    return toWorld.BoundsOf(Corners());
}

}  // namespace engine
