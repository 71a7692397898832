/*
 * Tests screen points against the object's rectangle, caching the RectTransform lookup until the
 * structure version changes.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/SceneObject.h"
#include "engine/core/StructureVersion.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* RectMask::rectTransform() const {
    const unsigned version = StructureVersion::current();
    // found_ marks that a lookup ran, so an object without a RectTransform has its null cached
    // too.
    if (!found_ || foundVersion_ != version) {
        found_ = true;
        foundVersion_ = version;
        rect_ = RectTransform::Of(*sceneObject());
    }
    return rect_;
}

bool RectMask::ContainsScreenPoint(Vector2 screenPoint, const Camera* camera) const {
    const RectTransform* rect = rectTransform();
    Vector2 local;
    return rect && rect->ScreenPointToLocal(screenPoint, camera, local) && rect->rect().Contains(local);
}

}  // namespace engine
