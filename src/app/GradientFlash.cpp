#include "src/app/GradientFlash.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace Tavo {

void GradientFlash::RunForwards() {
    t_ = 0;
    direction_ = 1;
    SetEnabled(true);
}

void GradientFlash::RunBackwards() {
    // Enabling first: OnEnable starts a forwards run, which this then turns round.
    SetEnabled(true);
    t_ = animationTime;
    direction_ = -1;
}

void GradientFlash::OnEnable() {
    t_ = 0;
    direction_ = 1;
}

void GradientFlash::Update() {
    t_ += engine::Time::unscaledDeltaTime() * direction_;
    // A zero-length flash jumps to its end colour; 0 / 0 would give no colour at all.
    const float progress = animationTime > 0 ? t_ / animationTime : (t_ < 0 ? 0.0f : 1.0f);
    if (engine::Image* target = image.Get()) target->SetColor(color.Evaluate(progress));
    if (t_ < 0)
        sceneObject()->SetActive(false);
    else if (t_ > animationTime)
        SetEnabled(false);
}

}  // namespace Tavo
