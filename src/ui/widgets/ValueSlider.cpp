/*
 * Shows a slider's value in a label as a whole number with a suffix, written once at start and
 * again whenever the slider reports a change.
 */
#include "src/ui/widgets/ValueSlider.h"

#include "engine/ui/TextLabel.h"
#include "engine/ui/widgets/Slider.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Tavo {

std::string ValueSlider::ValueText(float value) const {
    const float scaled = valueMultiplier * value;
    const float rounded = std::nearbyint(scaled);
    // Beyond what a long long holds the conversion is undefined: such values show at the limit.
    constexpr float kLimit = 9.2e18f;
    // NaN would pass through the clamp unchanged, so it is tested first; it and the infinities
    // show as 0.
    const long long whole =
        std::isfinite(rounded) ? static_cast<long long>(std::clamp(rounded, -kLimit, kLimit)) : 0;
    return std::to_string(whole) + addAfterValue;
}

void ValueSlider::Refresh(float value) {
    if (sliderTextField) sliderTextField->SetText(ValueText(value));
}

void ValueSlider::OnStart() {
    if (!slider) return;
    slider->onValueChanged += engine::Handler<float>::Owned(*this, engine::HandlerKey(this, 1),
                                                            [this](float value) { Refresh(value); });
    // The handler runs on changes only, so the starting value is written here.
    Refresh(slider->value());
}

}  // namespace Tavo
