/*
 * Moves a clock along the curve and sizes the rectangle by the value found there. Each start goes
 * through Begin, which takes its first step at once, and Update takes one more step per frame. A
 * backward run disables the component at time 0, and OnDisable then puts the start size back.
 */
#include "src/ui/widgets/SizeAnimation.h"

#include "src/ui/util/ComponentUtils.h"

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

#include <algorithm>

namespace Tavo {

void SizeAnimation::OnCreate() {
    rect = ComponentUtils::GetRect(this);
}

void SizeAnimation::OnEnable() {
    if (!starting_) Begin(0, 1);
}

void SizeAnimation::OnDisable() {
    ApplySize(startSize);
}

void SizeAnimation::RunForwards() {
    // While this is set, OnEnable skips its own forward start, so enabling here does not step the
    // clock twice.
    starting_ = true;
    SetEnabled(true);
    starting_ = false;
    Begin(0, 1);
}

void SizeAnimation::RunBackwards() {
    starting_ = true;
    SetEnabled(true);
    starting_ = false;
    Begin(curve.LastKeyTime(), -1);
}

void SizeAnimation::Update() {
    Step();
}

void SizeAnimation::Begin(float startTime, int startDirection) {
    time = startTime;
    direction = startDirection;
    Step();
}

void SizeAnimation::Step() {
    time += engine::Time::unscaledDeltaTime() * static_cast<float>(direction);
    time = std::clamp(time, 0.0f, curve.LastKeyTime());
    const float t = curve.Evaluate(time);
    // The factor is not clamped: widths 100 to 200 give 125 at 0.25 and 210 at 1.1.
    ApplySize({startSize.x + (endSize.x - startSize.x) * t, startSize.y + (endSize.y - startSize.y) * t});
    if (forceUpdate) engine::UI::RebuildLayoutNow(forceUpdate.Get());
    // The exact comparison works because the clamp above returns precisely 0 once the clock passes
    // it.
    if (direction < 0 && time == 0) SetEnabled(false);
}

void SizeAnimation::ApplySize(engine::Vector2 size) {
    if (!rect) return;
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
}

}  // namespace Tavo
