#pragma once
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace Tavo::testing {

// A zero-size rectangle on the object pinned by its anchors (a frame corner marker), or a rectangle
// stretched between them.
inline engine::RectTransform* Rect(engine::SceneObject& object, engine::Vector2 anchorMin,
                                   engine::Vector2 anchorMax) {
    engine::RectTransform* rect = engine::RectTransform::GetOrAdd(object);
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    return rect;
}

// A bare point of a showcase's design space.
inline engine::Transform* Marker(engine::Transform* parent, engine::Vector2 at) {
    engine::Transform* t = engine::SceneObject::Create("Marker", parent)->transform();
    t->SetLocalPosition({at.x, at.y, 0});
    return t;
}

}  // namespace Tavo::testing
