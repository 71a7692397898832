#include "src/ui/widgets/ToastClip.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace Tavo {

float ToastClip::Length() const {
    return std::max({scale.LastKeyTime(), alpha.LastKeyTime(), offsetY.LastKeyTime()});
}

void ToastClip::Sample(engine::SceneObject& object, float time) const {
    engine::Transform* transform = object.transform();
    if (!scale.empty()) {
        const float s = scale.Evaluate(time);
        transform->SetLocalScale({s, s, transform->localScale().z});
    }
    if (!offsetY.empty()) {
        const engine::Vector3 position = transform->localPosition();
        transform->SetLocalPosition({position.x, offsetY.Evaluate(time), position.z});
    }
    if (!alpha.empty()) {
        engine::CanvasGroup* group = object.GetComponent<engine::CanvasGroup>();
        if (!group) group = object.AddComponent<engine::CanvasGroup>();
        group->SetAlpha(alpha.Evaluate(time));
    }
}

}  // namespace Tavo
