/*
 * Drives an object's scale from a curve over unscaled time, with a clock that starts below zero by
 * the delay on enabling and runs backwards while closing.
 */
#include "src/ui/widgets/PopupAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Tavo {
namespace {

// Past the end of every popup's curve.
constexpr float kSkippedTime = 10.0f;

}  // namespace

void PopupAnimation::OnCreate() {
    if (size.SqrMagnitude() < kUnsetSqrSize) size = transform()->localScale();
}

void PopupAnimation::OnEnable() {
    closing = false;
    time = -popupDelay;
    // Stepping here sets the scale before the next update, since the last disabling left the
    // object at full size.
    Step();
}

void PopupAnimation::OnDisable() {
    transform()->SetLocalScale(size);
}

void PopupAnimation::Disable() {
    // Starting at the last key matters because the clock runs on while the popup is open;
    // otherwise closing would first count all that time back.
    time = curve.LastKeyTime();
    closing = true;
    Apply();
}

void PopupAnimation::SkipAnimation() {
    time = kSkippedTime;
    Apply();
}

void PopupAnimation::Step() {
    const float dt = engine::Time::unscaledDeltaTime();
    time += closing ? -dt : dt;
    Apply();
    if (closing && time < 0.0f) sceneObject()->SetActive(false);
}

void PopupAnimation::Apply() {
    transform()->SetLocalScale(size * curve.Evaluate(time));
}

}  // namespace Tavo
