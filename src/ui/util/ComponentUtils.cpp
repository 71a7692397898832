#include "src/ui/util/ComponentUtils.h"

#include "engine/ui/RectTransform.h"

#include <cassert>

namespace Tavo {

engine::RectTransform* ComponentUtils::GetRect(const engine::Component* component) {
    return GetRect(component->transform());
}

engine::RectTransform* ComponentUtils::GetRect(const engine::Transform* transform) {
    engine::RectTransform* rect = engine::RectTransform::Of(transform);
    assert(rect && "ComponentUtils::GetRect: the object carries no RectTransform");
    return rect;
}

}  // namespace Tavo
