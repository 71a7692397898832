#pragma once
#include "src/foundation/util/Line2.h"

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace engine {
class Transform;
}

namespace Tavo {

// One chain of segments along a part's outline, in the local space of the transform that owns it. Made
// once and never changed: modules publish new chains instead.
class Surfaces {
public:
    Surfaces(std::vector<engine::Vector2> points, engine::Transform* owner, bool loop);

    const std::vector<engine::Vector2> points;
    const engine::Ref<engine::Transform> owner;
    const bool loop;  // closes back to the first point

    // A local point in the world; with the owner gone, the point as it is.
    engine::Vector2 ToWorld(engine::Vector2 point) const;
    // One segment per pair of neighbours, plus the closing one when looped; none below 2 points.
    std::vector<Line2> GetSurfacesWorld() const;
};

}  // namespace Tavo
