/*
 * Turns a list of points into separate edges joining each point to the next; the last is not
 * joined back to the first.
 */
#include "engine/physics/EdgeCollider.h"

#include "engine/physics/world/Affine2.h"
#include "engine/physics/world/ShapeList.h"

#include <utility>

namespace engine {

void EdgeCollider::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

void EdgeCollider::BuildShapes(const Affine2& toBody, ShapeList& out) const {
    // Starting at 1 means four points give three edges, and none or one give no edges.
    for (size_t i = 1; i < points_.size(); ++i) out.AddEdge(toBody * points_[i - 1], toBody * points_[i]);
}

Rect EdgeCollider::ComputeBounds(const Affine2& toWorld) const {
    return toWorld.BoundsOf(points_);
}

}  // namespace engine
