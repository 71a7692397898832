/*
 * Moves points to a chosen world depth along the build camera's rays, and refits the build
 * interface every frame. The screen-point conversion first finds a world point on the ray, then
 * hands it to the world-point conversion, which does the depth step for both. Absent references
 * are tolerated: the step that needs them is skipped or falls back.
 */
#include "src/app/services/BuildUIPositioner.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Tavo {

engine::Vector3 BuildUIPositioner::SetZ_ScreenSpaceToWorldSpace(engine::Vector3 screenPoint, float z) const {
    const engine::Camera* camera = cam.Get();
    if (!camera) return engine::Vector3(screenPoint.x, screenPoint.y, z);
    // The near plane's depth puts the point ahead of the camera; at depth 0 a perspective camera
    // would give its own position for every pixel and the ray would be lost.
    const engine::Vector3 nearPoint =
        camera->ScreenToWorldPoint(engine::Vector3(screenPoint.x, screenPoint.y, camera->nearClipPlane()));
    return SetZ_WorldSpace(nearPoint, z);
}

engine::Vector3 BuildUIPositioner::SetZ_WorldSpace(engine::Vector3 worldPoint, float z) const {
    const engine::Camera* camera = cam.Get();
    if (!camera) return engine::Vector3(worldPoint.x, worldPoint.y, z);
    // Only the screen x and y are kept; the depth is replaced. With the camera at z -30 and a
    // target z of 5, the new depth is 35.
    const engine::Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    // The camera looks along +z, so world depth z lies z minus the camera's own z in front of it.
    return camera->ScreenToWorldPoint(
        engine::Vector3(screen.x, screen.y, z - camera->transform()->position().z));
}

void BuildUIPositioner::OnCreate() {
    main = this;
}

void BuildUIPositioner::Update() {
    if (engine::Canvas* world = worldSpaceCanvas.Get())
        if (const engine::Canvas* screen = screenSpaceCanvas.Get())
            world->SetScaleFactor(screen->scaleFactor());
    engine::RectTransform* picker = pickGridRect.Get();
    if (!picker) return;
    const engine::SceneObject* staging = stagingButton.Get();
    // With a staging lift of 40 the bottom is 128 while the button shows, otherwise 88.
    const float bottom =
        staging && staging->activeInHierarchy() ? targetBottom_Staging + kPickGridBottom : kPickGridBottom;
    const engine::Vector2 offset = picker->offsetMin();
    if (offset.y != bottom) picker->SetOffsetMin({offset.x, bottom});
}

}  // namespace Tavo
