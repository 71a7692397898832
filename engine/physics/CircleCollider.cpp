/*
 * Maps a circle's centre and scales its radius the same way for the physics shape and for the
 * bounds, so the two agree.
 */
#include "engine/physics/CircleCollider.h"

#include "engine/physics/world/Affine2.h"
#include "engine/physics/world/ShapeList.h"

namespace engine {

void CircleCollider::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider::SetOffset(Vector2 offset) {
    // Exact on purpose: Vector2's == would ignore very small moves.
    if (offset.x == offset_.x && offset.y == offset_.y) return;
    offset_ = offset;
    ShapeChanged();
}

void CircleCollider::BuildShapes(const Affine2& toBody, ShapeList& out) const {
    out.AddCircle(toBody * offset_, radius_ * toBody.MaxAxisScale());
}

Rect CircleCollider::ComputeBounds(const Affine2& toWorld) const {
    const Vector2 c = toWorld * offset_;
    // Under scale (2, 1) a radius of 0.5 becomes 1 in both directions.
    const float r = radius_ * toWorld.MaxAxisScale();
    return Rect::MinMaxRect(c.x - r, c.y - r, c.x + r, c.y + r);
}

}  // namespace engine
