#pragma once
#include "engine/core/HandlerList.h"
#include "engine/core/Ref.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/widgets/SliderDirection.h"

namespace engine {

class RectTransform;

// The standard slider: a value between a minimum and a maximum that the player sets by pressing or
// dragging along the slider's area (the handle's parent, else the fill's parent, else the slider's own
// rectangle). The fill stretches from the start to the value (or, when it is a filled image, is filled
// to it) and the handle sits at the value.
class Slider final : public Selectable {
public:
    using Direction = SliderDirection;

    float value() const { return value_; }
    // Clamped to [min, max] and, with whole numbers, rounded (halves to even); onValueChanged runs when
    // the value changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float minValue() const { return min_; }
    void SetMinValue(float value);
    float maxValue() const { return max_; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    // 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;
    void SetNormalizedValue(float value);
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);

    RectTransform* fillRect() const { return fill_.Get(); }
    void SetFillRect(RectTransform* fill);
    RectTransform* handleRect() const { return handle_.Get(); }
    void SetHandleRect(RectTransform* handle);

    HandlerList<float> onValueChanged;

    void OnPointerDown(const PointerEvent& e) override { SetFromPointer(e); }
    void OnDrag(const PointerEvent& e) override { SetFromPointer(e); }

protected:
    void OnEnable() override {
        Selectable::OnEnable();
        UpdateVisuals();
    }

private:
    friend class UIFields;
    void Set(float value, bool notify);
    float Clamped(float value) const;
    void SetFromPointer(const PointerEvent& e);
    void UpdateVisuals();
    bool vertical() const {
        return direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    }
    bool reversed() const {
        return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    }

    float value_ = 0;
    float min_ = 0;
    float max_ = 1;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
};

}  // namespace engine
