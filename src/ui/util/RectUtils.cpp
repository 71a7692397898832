/*
 * Converts between a rectangle's pivot-based position and points or corners on it, reading the
 * current pivot and size at each call.
 */
#include "src/ui/util/RectUtils.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Tavo {

using engine::RectTransform;
using engine::Vector2;

RectTransform* RectUtils::GetOrAddRect(engine::Transform* transform) {
    return RectTransform::GetOrAdd(*transform->sceneObject());
}

RectTransform* RectUtils::GetOrAddRect(engine::SceneObject* object) {
    return RectTransform::GetOrAdd(*object);
}

// The point is a fraction of the size: with width 200, scale 2 and pivot 0.5, x = 1 lies 200 right
// of the position. Rotation is not considered.
Vector2 RectUtils::GetWorldPoint(const RectTransform* rect, Vector2 point) {
    const engine::Vector3 position = rect->transform()->position();
    const engine::Vector3 scale = rect->transform()->lossyScale();
    const Vector2 size = rect->size();
    const Vector2 pivot = rect->pivot();
    return {position.x + (point.x - pivot.x) * (size.x * scale.x),
            position.y + (point.y - pivot.y) * (size.y * scale.y)};
}

// Own pivot offset minus the parent's: widths 100 and 400 with centre pivots give 50 - 200 = -150.
// A parent without a rectangle is given one.
Vector2 RectUtils::CornerShift(RectTransform* rect) {
    Vector2 shift{rect->pivot().x * rect->size().x, rect->pivot().y * rect->size().y};
    if (engine::Transform* parent = rect->transform()->parent()) {
        const RectTransform* parentRect = GetOrAddRect(parent);
        shift.x -= parentRect->pivot().x * parentRect->size().x;
        shift.y -= parentRect->pivot().y * parentRect->size().y;
    }
    return shift;
}

Vector2 RectUtils::GetCornerPosition(RectTransform* rect) {
    const Vector2 shift = CornerShift(rect);
    const engine::Vector3 local = rect->transform()->localPosition();
    return {local.x - shift.x, local.y - shift.y};
}

// Undoes GetCornerPosition's subtraction, and also resets the local z to 0.
void RectUtils::SetCornerPosition(RectTransform* rect, Vector2 offset) {
    const Vector2 shift = CornerShift(rect);
    rect->transform()->SetLocalPosition({offset.x + shift.x, offset.y + shift.y, 0});
}

}  // namespace Tavo
