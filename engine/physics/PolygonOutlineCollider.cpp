/*
 * Keeps an outline together with its convex pieces, split at once by SetPoints or otherwise by the
 * first call to pieces(). Shapes are built from the pieces, bounds from the outline itself.
 */
#include "engine/physics/PolygonOutlineCollider.h"

#include "engine/physics/PolygonDecomposition.h"
#include "engine/physics/world/Affine2.h"
#include "engine/physics/world/ShapeList.h"

#include <utility>

namespace engine {

void PolygonOutlineCollider::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    PolygonDecomposition::Decompose(points_, b2_maxPolygonVertices, pieces_);
    decomposed_ = true;
    ShapeChanged();
}

const std::vector<std::vector<Vector2>>& PolygonOutlineCollider::pieces() const {
    if (!decomposed_) {
        PolygonDecomposition::Decompose(points_, b2_maxPolygonVertices, pieces_);
        decomposed_ = true;
    }
    return pieces_;
}

void PolygonOutlineCollider::BuildShapes(const Affine2& toBody, ShapeList& out) const {
    // Decompose gets this same constant as its corner limit, so a piece always fits the buffer,
    // which is reused for each one.
    Vector2 mapped[b2_maxPolygonVertices];
    for (const std::vector<Vector2>& piece : pieces()) {
        for (size_t i = 0; i < piece.size(); ++i) mapped[i] = toBody * piece[i];
        out.AddConvexPolygon({mapped, piece.size()});
    }
}

Rect PolygonOutlineCollider::ComputeBounds(const Affine2& toWorld) const {
    return toWorld.BoundsOf(points_);
}

}  // namespace engine
