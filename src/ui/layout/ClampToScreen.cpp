/*
 * Cuts a wanted size down to the gap between obstacle edges that face each other: the rightmost
 * right edge of the left list against the leftmost left edge of the right list, and likewise for
 * top and bottom. Corners are first turned into the parent's axes, so the gap is in the units of
 * the size it limits.
 */
#include "src/ui/layout/ClampToScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Tavo {

namespace {

using Rects = std::vector<engine::Ref<engine::RectTransform>>;

// Corners as vectors in the axes of the clamped element's parent; only differences matter.
engine::Vector2 Corner(const engine::RectTransform& rect, int index, const engine::Transform* space) {
    const engine::Vector3 world = rect.GetWorldCorners()[static_cast<size_t>(index)];
    const engine::Vector3 local = space ? space->InverseTransformVector(world) : world;
    return {local.x, local.y};
}

// index 2: top-right, 0: bottom-left.
template <class Pick>
float Extreme(const Rects& rects, int corner, bool largest, float none, const engine::Transform* space,
              Pick pick) {
    float value = none;
    bool found = false;
    for (const auto& rect : rects) {
        if (!rect || !rect->sceneObject()->activeInHierarchy()) continue;
        const float v = pick(Corner(*rect, corner, space));
        // The first active obstacle replaces `none` outright; `none` comes back only when the list
        // has no active obstacle.
        value = !found ? v : (largest ? std::max(value, v) : std::min(value, v));
        found = true;
    }
    return value;
}

}  // namespace

engine::Vector2 ClampToScreen::ClampSize(engine::Vector2 size) const {
    const engine::Transform* space = transform()->parent();
    auto x = [](engine::Vector2 v) { return v.x; };
    auto y = [](engine::Vector2 v) { return v.y; };
    const float L = Extreme(left, 2, true, -kLargest, space, x);
    const float R = Extreme(right, 0, false, kLargest, space, x);
    const float T = Extreme(top, 0, false, kLargest, space, y);
    const float B = Extreme(bottom, 2, true, -kLargest, space, y);
    // A side still at its sentinel leaves the whole axis unlimited. With L = 100 and R = 900 the
    // limit is 800, so a width of 1000 becomes 800 and 500 stays.
    const float maxWidth = (L == -kLargest || R == kLargest) ? kLargest : R - L;
    const float maxHeight = (T == kLargest || B == -kLargest) ? kLargest : T - B;
    return {std::min(size.x, maxWidth), std::min(size.y, maxHeight)};
}

}  // namespace Tavo
