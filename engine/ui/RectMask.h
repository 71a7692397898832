#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class RectTransform;

// Clips everything drawn below its object to its own rectangle (its own graphics are not clipped), in
// any rotation, and keeps the toolkit's pointer input from reaching widgets outside it. Masks nest: a
// graphic shows only where all masks above it overlap.
class RectMask final : public Behaviour {
public:
    RectTransform* rectTransform() const;
    // Whether a screen point is inside the rectangle (through `camera`; null for the overlay).
    bool ContainsScreenPoint(Vector2 screenPoint, const Camera* camera) const;

private:
    mutable bool found_ = false;
    mutable unsigned foundVersion_ = 0;  // StructureVersion when `rect_` was found
    mutable RectTransform* rect_ = nullptr;
};

}  // namespace engine
