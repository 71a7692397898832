/*
 * Keeps the shared static list in step with enabling and disabling, so its raw pointers are
 * removed when a component is disabled.
 */
#include "src/input/Raycastable.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Tavo {

engine::RectTransform* Raycastable::GetRect() const {
    return engine::RectTransform::Of(transform());
}

void Raycastable::OnEnable() {
    raycastables.push_back(this);
}

void Raycastable::OnDisable() {
    auto it = std::find(raycastables.begin(), raycastables.end(), this);
    if (it != raycastables.end()) raycastables.erase(it);
}

}  // namespace Tavo
