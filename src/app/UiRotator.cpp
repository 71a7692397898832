/*
 * Adds a small turn to the element's rotation each frame; OnStart looks the rectangle up once, and
 * Update does nothing without it.
 */
#include "src/app/UiRotator.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/RectTransform.h"

namespace Tavo {

void UiRotator::OnStart() {
    rect_ = engine::RectTransform::Of(*sceneObject());
}

void UiRotator::Update() {
    engine::RectTransform* rect = rect_.Get();
    if (!rect) return;
    engine::Transform* turned = rect->transform();
    // At the default speed a frame of 0.02 s turns the element by -4 degrees.
    turned->SetLocalRotation(turned->localRotation() *
                             engine::Quaternion::Euler(0, 0, speed * engine::Time::deltaTime()));
}

}  // namespace Tavo
