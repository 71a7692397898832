#include "src/parts/FollowPart.h"

#include "src/parts/Part.h"
#include "src/parts/PartGridUtility.h"

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"

namespace Tavo {

AttachWithArrow::PositionGetter FollowPart(Part& part) {
    engine::Transform* transform = part.transform();
    engine::Rect bounds;
    engine::Vector2 local;  // a part without outlines is followed at its origin
    if (PartGridUtility::GetBuildBounds(bounds, false, {&part})) {
        // Taken into the part's own space once, so the point turns and moves with the part.
        const engine::Vector2 centre = bounds.center();
        const engine::Vector3 point = transform->InverseTransformPoint({centre.x, centre.y, 0.0f});
        local = {point.x, point.y};
    }
    return AttachWithArrow::FollowTransform(transform, local);
}

}  // namespace Tavo
