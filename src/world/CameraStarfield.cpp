/*
 * Records the child transforms with their starting scales once, then sizes them from that record
 * on every update, so the twinkle never accumulates. A change of active camera moves the field
 * under the new one, and the identity rotation set at each frame end cancels the roll it would
 * inherit.
 */
#include "src/world/CameraStarfield.h"

#include "src/app/Base.h"
#include "src/app/SceneLoader.h"
#include "src/app/services/ActiveCameraManager.h"

#include "engine/core/Handler.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Noise.h"
#include "engine/math/Random.h"

namespace Tavo::Cameras {

void CameraStarfield::OnStart() {
    if (ActiveCameraManager::main)
        ActiveCameraManager::main->activeCamera.OnChange() +=
            engine::Handler<>::Bind(this, &CameraStarfield::Reparent);
    // The search can return the field's own transform too; recording it would make the whole field
    // pulse.
    for (engine::Transform* each : GetComponentsInChildren<engine::Transform>(true))
        if (each != transform()) stars_.push_back({each, each->localScale().x});
    Twinkle();
}

void CameraStarfield::OnDestroy() {
    if (ActiveCameraManager::main)
        ActiveCameraManager::main->activeCamera.OnChange() -=
            engine::Handler<>::Bind(this, &CameraStarfield::Reparent);
}

void CameraStarfield::Reparent() {
    if (Base::sceneLoader && Base::sceneLoader->isUnloading) return;
    // Without an active camera the stars stay where they are.
    CameraManager* camera = ActiveCameraManager::Camera();
    if (!camera) return;
    transform()->SetParent(camera->transform(), false);
}

void CameraStarfield::OnEnable() {
    Twinkle();
}

void CameraStarfield::Update() {
    Twinkle();
}

void CameraStarfield::Twinkle() {
    const float time = engine::Time::unscaledTime() * 0.3f;
    for (size_t i = 0; i < stars_.size(); ++i) {
        engine::Transform* star = stars_[i].transform.Get();
        if (!star) continue;
        // The index picks a separate line through the noise for each star, so they don't pulse
        // together.
        const float noise = engine::Noise::Perlin(time, static_cast<float>(i));
        // Noise of 0 gives 0.6 of the base scale, 0.5 gives 1.2 and 1 gives about 1.8.
        const float scale = (noise * 1.1999999f + 0.6f) * stars_[i].baseScale;
        star->SetLocalScale({scale, scale, scale});
    }
}

void CameraStarfield::OnFrameEnd() {
    transform()->SetRotation(engine::Quaternion::Identity());
}

void CameraStarfield::LayOut(float radius, engine::Random& random) {
    for (engine::Transform* each : GetComponentsInChildren<engine::Transform>(true)) {
        const engine::Vector2 point = random.InsideUnitCircle() * radius;
        each->SetLocalPosition({point.x, point.y, 0.0f});
    }
    // Has to follow the loop, which may have scattered the field's own transform as well.
    transform()->SetPosition({0.0f, 0.0f, 0.0f});
}

}  // namespace Tavo::Cameras
