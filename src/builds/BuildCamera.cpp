#include "src/builds/BuildCamera.h"

#include "src/app/services/CameraManager.h"
#include "src/builds/BuildGridSize.h"
#include "src/foundation/util/RubberbandUtility.h"
#include "src/world/scene/CheatsMenu.h"

#include "engine/core/Handler.h"

#include <algorithm>
#include <cmath>

namespace Tavo {

float BuildCamera::Clamp(float current, float wanted, float lo, float hi, float band) {
    if (!std::isfinite(wanted)) return current;
    // The soft clamp divides by the band.
    if (!(band > 0.0f)) return std::clamp(wanted, lo, hi);
    return RubberbandUtility::SoftClamp(current, wanted, lo, hi, band);
}

engine::Vector2 BuildCamera::CameraPosition() const {
    const Cameras::CameraManager* manager = cameraManager.Get();
    return manager ? manager->position.Value() : engine::Vector2();
}

void BuildCamera::SetCameraPosition(engine::Vector2 wanted) {
    Cameras::CameraManager* manager = cameraManager.Get();
    if (!manager) return;
    const engine::Vector2 current = manager->position.Value();
    engine::Vector2 next = wanted;
    if (BuildGridSize::IsInfinite()) {
        if (!std::isfinite(next.x)) next.x = current.x;
        if (!std::isfinite(next.y)) next.y = current.y;
    } else {
        const engine::Vector2 area = BuildGridSize::GetBuildAreaSize(false);
        next.x = Clamp(current.x, wanted.x, 0.0f, area.x, positionRubberbandingDistance);
        next.y = Clamp(current.y, wanted.y, 0.0f, area.y, positionRubberbandingDistance);
    }
    manager->position.SetValue(next);
}

float BuildCamera::CameraDistance() const {
    const Cameras::CameraManager* manager = cameraManager.Get();
    return manager ? manager->distance.Value() : 0.0f;
}

void BuildCamera::SetCameraDistance(float wanted) {
    Cameras::CameraManager* manager = cameraManager.Get();
    if (!manager) return;
    manager->distance.SetValue(Clamp(manager->distance.Value(), wanted, minCameraDistance, MaxDistance(),
                                     zoomRubberbandingDistance));
}

float BuildCamera::MaxDistance() const {
    return BuildGridSize::IsInfinite() ? maxCameraDistance * 2.0f : maxCameraDistance;
}

void BuildCamera::ReapplyDistance() {
    SetCameraDistance(CameraDistance());
}

void BuildCamera::OnStart() {
    if (World::CheatsMenu* cheats = World::CheatsMenu::main.Get()) {
        cheats->onToggleCheat += engine::Handler<>::Bind(this, &BuildCamera::ReapplyDistance);
        subscribed = true;
    }
}

void BuildCamera::OnDestroy() {
    if (!subscribed) return;
    if (World::CheatsMenu* cheats = World::CheatsMenu::main.Get())
        cheats->onToggleCheat -= engine::Handler<>::Bind(this, &BuildCamera::ReapplyDistance);
}

float BuildCamera::SpringBack(float value, float lo, float hi, float band, float& velocity) const {
    if (lo <= value && value <= hi) return value;
    // Without a band there is nothing to glide over: straight to the limit.
    if (!(band > 0.0f)) {
        velocity = 0.0f;
        return std::clamp(value, lo, hi);
    }
    bool outside = false;
    return RubberbandUtility::ReturnToRange(value, lo, hi, band, rubberbandingTime, velocity, outside);
}

void BuildCamera::LateUpdate() {
    Cameras::CameraManager* manager = cameraManager.Get();
    if (!manager || dragging) return;
    if (!BuildGridSize::IsInfinite()) {
        const engine::Vector2 area = BuildGridSize::GetBuildAreaSize(false);
        const engine::Vector2 p = manager->position.Value();
        const engine::Vector2 back{
            SpringBack(p.x, 0.0f, area.x, positionRubberbandingDistance, positionVelocity.x),
            SpringBack(p.y, 0.0f, area.y, positionRubberbandingDistance, positionVelocity.y)};
        if (back.x != p.x || back.y != p.y) manager->position.SetValue(back);
    }
    const float d = manager->distance.Value();
    const float back =
        SpringBack(d, minCameraDistance, MaxDistance(), zoomRubberbandingDistance, distanceVelocity);
    if (back != d) manager->distance.SetValue(back);
}

}  // namespace Tavo
