#pragma once
#include "engine/math/Vector2.h"
#include "engine/physics/Collider.h"

#include <array>

namespace engine {

// An axis-aligned box in its object's local space (turned, scaled or mirrored with the object).
class BoxCollider final : public Collider {
public:
    Vector2 size() const { return size_; }  // default (1, 1)
    void SetSize(Vector2 size);
    Vector2 offset() const { return offset_; }  // centre of the box
    void SetOffset(Vector2 offset);

protected:
    void BuildShapes(const Affine2& toBody, ShapeList& out) const override;
    Rect ComputeBounds(const Affine2& toWorld) const override;

private:
    friend class PhysicsFields;

    std::array<Vector2, 4> Corners() const;

    Vector2 size_{1.0f, 1.0f};
    Vector2 offset_;
};

}  // namespace engine
