#include "src/world/scene/hud/TurnIndicator.h"

#include "src/ui/widgets/UITween.h"
#include "src/world/scene/hud/FlightInfoDrawer.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/CanvasGroup.h"

namespace Tavo::World {

void TurnIndicator::Update() {
    FlightInfoDrawer* drawer = FlightInfoDrawer::main.Get();
    if (!drawer || !drawer->currentAngleInfo) return;
    const AngleInfo& info = *drawer->currentAngleInfo;
    // Only the two resting values are ours: an alpha someone else set in between stays.
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        if (group->alpha() == 0.0f && info.hasAngle)
            group->SetAlpha(1.0f);
        else if (group->alpha() == 1.0f && !info.hasAngle)
            group->SetAlpha(0.0f);
    }
    if (engine::Transform* picture = rocket.Get())
        picture->SetLocalRotation(engine::Quaternion::Euler(0, 0, static_cast<float>(-info.angle)));
    // Eased afresh every frame from where it stands, so the marker keeps closing on a moving target.
    if (engine::Transform* marker = targetAngle.Get())
        UITween::StepRotation(marker, {0, 0, static_cast<float>(-info.targetAngle)}, kTweenTime);
}

}  // namespace Tavo::World
