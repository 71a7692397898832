#include "src/world/scene/hud/TransferLine.h"

#include "src/ui/widgets/MoveModule.h"

namespace Tavo::World {

void TransferLine::SetAnimating(bool animating) {
    animating_ = animating;
    MoveModule* animation = transferAnimation.Get();
    if (!animation) return;
    if (animating) animation->SetTargetTime(1.0f);
    animation->SetEnabled(animating);
}

void TransferLine::Update() {
    // The animation module rests once it reaches its end; while resource moves it starts over.
    MoveModule* animation = transferAnimation.Get();
    if (!animating_ || !animation || animation->enabled()) return;
    animation->SetTime(0.0f);
    animation->SetTargetTime(1.0f);
    animation->SetEnabled(true);
}

}  // namespace Tavo::World
