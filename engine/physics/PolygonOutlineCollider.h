#pragma once
#include "engine/math/Vector2.h"
#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

// A closed outline in its object's local space: any simple polygon, concave or not, in either winding.
// It is split into convex pieces once per outline (PolygonDecomposition) and acts as one collider.
// Not called PolygonCollider: the game has a part module of that name, and component type names are unique.
class PolygonOutlineCollider final : public Collider {
public:
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);
    // The convex pieces of the outline, counter-clockwise, in local space.
    const std::vector<std::vector<Vector2>>& pieces() const;

protected:
    void BuildShapes(const Affine2& toBody, ShapeList& out) const override;
    Rect ComputeBounds(const Affine2& toWorld) const override;

private:
    friend class PhysicsFields;

    std::vector<Vector2> points_;
    // Split on first use as well: a template or a copy sets the outline without SetPoints.
    mutable std::vector<std::vector<Vector2>> pieces_;
    mutable bool decomposed_ = false;
};

}  // namespace engine
