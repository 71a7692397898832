/*
 * Reduces the layout sources on one object to a single minimum, preferred and flexible size by
 * running the same scan three times. Each size is settled on its own, so the minimum may come from
 * one component and the preferred size from another.
 */
#include "engine/ui/layout/LayoutSizes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/layout/LayoutSource.h"

#include <algorithm>
#include <climits>

namespace engine {
namespace {

// Sources of priority 0, 0 and 1 that report 50, 80 and 30 give 30; if the last reports -1, they
// give 80.
template <class Read>
float Combine(const SceneObject& object, Read read) {
    float value = 0;
    int priority = INT_MIN;
    for (const auto& component : object.components()) {
        const auto* source = dynamic_cast<const LayoutSource*>(component.get());
        if (!source) continue;
        if (const auto* b = dynamic_cast<const Behaviour*>(component.get()); b && !b->isActiveAndEnabled())
            continue;
        const float v = read(*source);
        // Written this way round so that NaN is skipped along with negative values.
        if (!(v >= 0)) continue;
        const int p = source->layoutPriority();
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority && v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

LayoutSizes LayoutSizes::Of(const RectTransform& rect, RectTransform::Axis axis) {
    const SceneObject& object = *rect.sceneObject();
    LayoutSizes sizes;
    sizes.min = Combine(object, [axis](const LayoutSource& s) { return s.minSize(axis); });
    sizes.preferred =
        std::max(sizes.min, Combine(object, [axis](const LayoutSource& s) { return s.preferredSize(axis); }));
    sizes.flexible = Combine(object, [axis](const LayoutSource& s) { return s.flexibleSize(axis); });
    return sizes;
}

}  // namespace engine
