/*
 * Turns the hold events of a Button on the same object into changes of an image's fill. OnHold
 * converts each pointer movement into a fraction of the image's size and adds it to fillValue, and
 * SetFillAmount clamps, rounds, draws and reports the result. The first hold of a drag calls
 * BeginDrag on heldSaves, and LateUpdate ends the drag in the first frame without a hold.
 */
#include "src/ui/widgets/FillSlider.h"

#include "src/foundation/util/MathUtility.h"
#include "src/input/InputStayData.h"
#include "src/ui/widgets/Button.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <charconv>

namespace Tavo {

void FillSlider::Bind() {
    if (bound_ || !slider) return;
    const auto method = slider->fillMethod();
    if (method != engine::ImageFillMethod::Horizontal && method != engine::ImageFillMethod::Vertical) return;
    auto* button = GetComponent<Button>();
    if (!button) return;
    // Set only after the checks above pass, so a call that came too early can be repeated without
    // subscribing twice.
    bound_ = true;
    button->onHold += engine::Handler<const InputStayData&>::Owned(
        *this, engine::HandlerKey(this, 1), [this](const InputStayData& data) { OnHold(data); });
}

void FillSlider::OnHold(const InputStayData& data) {
    if (!slider) return;
    heldFrame_ = engine::Time::frameCount();
    if (!dragging_ && heldSaves) {
        // Kept apart from heldSaves so that EndDrag reaches the saver that got BeginDrag, even if
        // heldSaves changes during the drag.
        dragging_ = heldSaves;
        dragging_->BeginDrag();
    }
    const engine::Vector2 d = data.delta.deltaPixel;
    const engine::Vector3 local = transform()->InverseTransformVector({d.x, d.y, 0});
    const engine::Vector2 size = slider->rectTransform()->rect().size();
    const bool vertical = slider->fillMethod() == engine::ImageFillMethod::Vertical;
    const float fraction = vertical ? local.y / size.y : local.x / size.x;
    SetFillAmount(fillValue + fraction, true);
}

void FillSlider::LateUpdate() {
    if (dragging_ && heldFrame_ != engine::Time::frameCount()) EndDrag();
}

void FillSlider::EndDrag() {
    if (SettingsSaver* saver = dragging_.Get()) saver->EndDrag();
    dragging_ = nullptr;
}

void FillSlider::SetFillAmount(float value, bool notify) {
    float a = std::clamp(value, 0.0f, 1.0f);
    fillValue = a;
    const float range = displayedRange_End - displayedRange_Start;
    // Dividing by the range turns the displayed step into a fill step: 0.05 over a range of 0 to 2
    // gives 0.025.
    if (round) a = MathUtility::RoundToStep(a, valueRound / range);
    if (slider) slider->SetFillAmount(a);
    if (percent) {
        const float shown =
            MathUtility::RoundToStep((displayedRange_Start + a * range) * 100, valueRound * 100);
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, shown).ptr;
        percent->SetText(std::string(buffer, end) + addAfterPercent);
    }
    if (notify && onSlide) onSlide(a);
}

}  // namespace Tavo
