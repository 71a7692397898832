/*
 * Finds an object's rectangle or a child by name, walking the engine's own hierarchy without
 * keeping any state.
 */
#include "src/ui/util/ComponentUtils.h"

#include "engine/ui/RectTransform.h"

#include <cassert>

namespace Tavo {

engine::RectTransform* ComponentUtils::GetRect(const engine::Component* component) {
    return GetRect(component->transform());
}

// The assert stops debug builds only; with NDEBUG defined, a missing rectangle comes back as null.
engine::RectTransform* ComponentUtils::GetRect(const engine::Transform* transform) {
    engine::RectTransform* rect = engine::RectTransform::Of(transform);
    assert(rect && "ComponentUtils::GetRect: the object carries no RectTransform");
    return rect;
}

// Looks one level deep; grandchildren are not searched.
engine::SceneObject* ComponentUtils::DirectChild(const engine::SceneObject& object, std::string_view name) {
    for (size_t i = 0; i < object.childCount(); ++i)
        if (object.GetChild(i)->name() == name) return object.GetChild(i);
    return nullptr;
}

}  // namespace Tavo
