/*
 * Chooses the active camera from map mode and scaled space, and gives the three cameras one shared
 * roll. Mode changes reach ActivateCamera as events. The roll is eased on view updates by
 * UpdateRotation or set at once by InstantlyRotateCamera, and both go through SetRotation, which
 * keeps the stored value and the cameras in step.
 */
#include "src/world/WorldCameras.h"

#include "src/world/WorldView.h"
#include "src/world/maps/Map.h"
#include "src/world/maps/MapManager.h"
#include "src/world_base/Planet.h"

#include "src/app/services/ActiveCameraManager.h"
#include "src/app/services/CameraManager.h"
#include "src/foundation/util/RubberbandUtility.h"

#include "engine/core/Handler.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Tavo::World {

void WorldCameras::OnCreate() {
    main = this;
}

void WorldCameras::OnStart() {
    if (Map::manager)
        Map::manager->mapMode.OnChange() += engine::Handler<>::Bind(this, &WorldCameras::ActivateCamera);
    if (WorldView::main) {
        WorldView::main->scaledSpace.OnChange() +=
            engine::Handler<>::Bind(this, &WorldCameras::ActivateCamera);
        WorldView::main->onUpdate += engine::Handler<>::Bind(this, &WorldCameras::UpdateRotation);
    }
    if (!Map::manager && !WorldView::main) ActivateCamera();
}

void WorldCameras::OnDestroy() {
    if (Map::manager)
        Map::manager->mapMode.OnChange() -= engine::Handler<>::Bind(this, &WorldCameras::ActivateCamera);
    if (WorldView::main) {
        WorldView::main->scaledSpace.OnChange() -=
            engine::Handler<>::Bind(this, &WorldCameras::ActivateCamera);
        WorldView::main->onUpdate -= engine::Handler<>::Bind(this, &WorldCameras::UpdateRotation);
    }
}

void WorldCameras::ActivateCamera() {
    // The map is asked first, so it wins when scaled space is on as well.
    if (Map::manager && Map::manager->mapMode.Value())
        Cameras::ActiveCameraManager::SetCamera(map_Camera.Get());
    else if (WorldView::main && WorldView::main->scaledSpace.Value())
        Cameras::ActiveCameraManager::SetCamera(scaledWorld_Camera.Get());
    else
        Cameras::ActiveCameraManager::SetCamera(world_Camera.Get());
}

float WorldCameras::TargetRotation(const Location& location) {
    const Planet* planet = location.planet.Get();
    if (!planet || !planet->data.basics.rotateCamera) return 0.0f;
    if (location.position.magnitude() > Planet::GetTimewarpRadius_AscendDescend(location)) return 0.0f;
    // A view straight above the centre is at 90 degrees and gets roll 0; one at 180 degrees gets
    // roll 90.
    return static_cast<float>(location.position.AngleDegrees()) - 90.0f;
}

float WorldCameras::RotationDelta(float current, float target) {
    const float x = target - current;
    // From 350 to 10, x is -340 and wraps to 20. From 10 to 350 it stays 340, which the next step
    // turns into -20.
    float delta = std::clamp(x - std::floor(x / 360.0f) * 360.0f, 0.0f, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float WorldCameras::CurrentTarget() const {
    return WorldView::main ? TargetRotation(WorldView::main->ViewLocation()) : 0.0f;
}

void WorldCameras::UpdateRotation() {
    const float frameTime = engine::Time::deltaTime();
    if (frameTime <= 0.0001f) return;
    const float delta = RotationDelta(cameraRotation, CurrentTarget());
    // The goal is the current roll plus the short way, not the raw target, so the easing never
    // goes the long way round. The stored roll may therefore leave the 0 to 360 range.
    SetRotation(RubberbandUtility::SmoothDamp(cameraRotation, cameraRotation + delta, rotationVelocity, 0.5f,
                                              frameTime));
}

void WorldCameras::SetRotation(float degrees) {
    cameraRotation = degrees;
    for (const engine::Ref<Cameras::CameraManager>& camera : {world_Camera, scaledWorld_Camera, map_Camera})
        if (camera) camera->rotation.SetValue(degrees);
}

void WorldCameras::InstantlyRotateCamera() {
    SetRotation(CurrentTarget());
    // Cleared so that speed left from earlier easing does not push the roll off its new value.
    rotationVelocity = 0.0f;
}

}  // namespace Tavo::World
