/*
 * Turns pointer positions and set values into one stored number and lays out the fill and handle
 * from it. Value and range setters all end in Set, which limits the value, redraws and then
 * notifies if asked. A pointer step becomes a fraction of the area and takes the same path, so
 * dragging also notifies.
 */
#include "engine/ui/widgets/Slider.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Clamped(float value) const {
    // Ordered here because std::clamp needs low <= high, while the minimum may be set above the
    // maximum.
    const float low = std::min(min_, max_), high = std::max(min_, max_);
    float v = std::clamp(value, low, high);
    if (wholeNumbers_) v = std::nearbyint(v);
    return v;
}

void Slider::Set(float value, bool notify) {
    const float v = Clamped(value);
    if (v == value_) {
        // The range may have moved under an unchanged value: at 5, raising the maximum from 10 to
        // 20 takes the fill from 0.5 to 0.25 without a notification.
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float value) {
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::SetMinValue(float value) {
    min_ = value;
    Set(value_, true);
}

void Slider::SetMaxValue(float value) {
    max_ = value;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (max_ == min_) return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(min_ + (max_ - min_) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill) {
    fill_ = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    handle_ = handle;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int axis = vertical() ? 1 : 0;
    const auto along = [axis](Vector2 v, float value) {
        (axis == 0 ? v.x : v.y) = value;
        return v;
    };
    if (RectTransform* fill = fill_.Get()) {
        Image* image = fill->sceneObject()->GetComponent<Image>();
        if (image && image->type() == Image::Type::Filled) {
            image->SetFillAmount(n);
            fill->SetAnchors({0, 0}, {1, 1});
        } else {
            // At n = 0.25, left to right spans x anchors 0 to 0.25, and right to left spans 0.75
            // to 1.
            fill->SetAnchors(reversed() ? along({0, 0}, 1 - n) : Vector2(0, 0),
                             reversed() ? Vector2(1, 1) : along({1, 1}, n));
        }
    }
    if (RectTransform* handle = handle_.Get()) {
        const float at = reversed() ? 1 - n : n;
        handle->SetAnchors(along({0, 0}, at), along({1, 1}, at));
    }
}

void Slider::SetFromPointer(const PointerEvent& e) {
    const RectTransform* area = nullptr;
    // The parent is measured because the handle's own anchors move with the value.
    if (const RectTransform* handle = handle_.Get()) area = RectTransform::Of(handle->transform()->parent());
    if (!area)
        if (const RectTransform* fill = fill_.Get()) area = RectTransform::Of(fill->transform()->parent());
    if (!area) area = RectTransform::Of(*sceneObject());
    Vector2 local;
    if (!area || !area->ScreenPointToLocal(e.position, e.camera, local)) return;
    const Rect r = area->rect();
    const float size = vertical() ? r.height : r.width;
    if (size == 0) return;
    float t = std::clamp(((vertical() ? local.y - r.yMin() : local.x - r.xMin())) / size, 0.0f, 1.0f);
    // Pressing a fifth of the way from the left in a right-to-left slider gives 0.8.
    if (reversed()) t = 1 - t;
    SetNormalizedValue(t);
}

}  // namespace engine
