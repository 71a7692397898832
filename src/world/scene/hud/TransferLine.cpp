#include "src/world/scene/hud/TransferLine.h"

#include "src/ui/widgets/MoveModule.h"

namespace Tavo::World {

void TransferLine::SetAnimating(bool animating) {
    animating_ = animating;
    MoveModule* animation = transferAnimation.Get();
    if (!animation) return;
    if (animating)
        KeepRunning(*animation);
    else
        animation->SetEnabled(false);
}

void TransferLine::KeepRunning(MoveModule& animation) {
    // The animation module rests once it reaches its end; while resource moves it starts over.
    if (animation.time.Value() >= 1.0f) animation.SetTime(0.0f);
    animation.SetTargetTime(1.0f);
    animation.SetEnabled(true);
}

void TransferLine::Update() {
    if (MoveModule* animation = transferAnimation.Get(); animating_ && animation) KeepRunning(*animation);
}

}  // namespace Tavo::World
