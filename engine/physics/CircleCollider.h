#pragma once
#include "engine/math/Vector2.h"
#include "engine/physics/Collider.h"

namespace engine {

// A circle in its object's local space. Under uneven scale it stays a circle, with the larger scale.
class CircleCollider final : public Collider {
public:
    float radius() const { return radius_; }  // default 0.5
    void SetRadius(float radius);
    Vector2 offset() const { return offset_; }  // centre of the circle
    void SetOffset(Vector2 offset);

protected:
    void BuildShapes(const Affine2& toBody, ShapeList& out) const override;
    Rect ComputeBounds(const Affine2& toWorld) const override;

private:
    friend class PhysicsFields;

    float radius_ = 0.5f;
    Vector2 offset_;
};

}  // namespace engine
