#include "engine/ui/RectMask.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* RectMask::rectTransform() const {
    return RectTransform::Of(*sceneObject());
}

bool RectMask::ContainsScreenPoint(Vector2 screenPoint, const Camera* camera) const {
    const RectTransform* rect = rectTransform();
    Vector2 local;
    return rect && rect->ScreenPointToLocal(screenPoint, camera, local) && rect->rect().Contains(local);
}

}  // namespace engine
