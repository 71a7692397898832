#pragma once
#include "engine/math/Vector2.h"
#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

// An open chain of segments in its object's local space, solid from both sides; it has no area, so it
// adds nothing to its body's inertia.
class EdgeCollider final : public Collider {
public:
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);

protected:
    void BuildShapes(const Affine2& toBody, ShapeList& out) const override;
    Rect ComputeBounds(const Affine2& toWorld) const override;

private:
    friend class PhysicsFields;

    std::vector<Vector2> points_;
};

}  // namespace engine
