/*
 * Keeps the build camera's position and distance, both stored in the camera manager, near the
 * build area and the zoom limits. The two setters pass a wanted value through Clamp, which lets it
 * overshoot by a stiffening band, and LateUpdate eases the overshoot back through SpringBack while
 * no drag is on. Limits are worked out anew at each call, so switching the infinite area takes
 * effect without a reset. FrameInFreeArea writes to the manager directly, past the rubber band.
 * Without a manager the setters do nothing and the getters return defaults.
 */
#include "src/builds/BuildCamera.h"

#include "src/app/services/CameraManager.h"
#include "src/builds/BuildGridSize.h"
#include "src/builds/BuildSceneManager.h"
#include "src/builds/PickGrid.h"
#include "src/foundation/util/RubberbandUtility.h"
#include "src/world/scene/CheatsMenu.h"

#include "engine/core/Handler.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tavo {

// With a band of 0, a wanted 70 in [5, 60] gives 60. The negated test of the band also sends a NaN
// band to the hard clamp.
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
        // Clamp is not used on this branch, so its finiteness test is repeated here per axis: from
        // (2, 3), a wanted (NaN, 4) gives (2, 4).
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

// Compares the strips left and right of the picker and returns the wider, the left one on a tie.
// On a screen 1000 wide with the picker from 0 to 300, the strips are 0 and 700, so the result
// starts at x 300 and is 700 wide. A picker across the whole screen gives width 0, which
// FrameInFreeArea handles.
engine::Rect BuildCamera::FreeScreenArea() const {
    const Cameras::CameraManager* manager = cameraManager.Get();
    const engine::Camera* camera = manager ? manager->camera.Get() : nullptr;
    if (!camera) return {};
    const float width = static_cast<float>(camera->pixelWidth());
    const float height = static_cast<float>(camera->pixelHeight());
    const BuildSceneManager* scene = BuildSceneManager::main.Get();
    const PickGrid* pickGrid = scene ? scene->pickGrid.Get() : nullptr;
    const engine::RectTransform* picker = pickGrid ? engine::RectTransform::Of(pickGrid->transform()) : nullptr;
    if (!picker || !picker->sceneObject()->activeInHierarchy()) return {0.0f, 0.0f, width, height};
    const auto corners = picker->GetWorldCorners();
    const float left = std::clamp(corners[0].x, 0.0f, width);
    const float right = std::clamp(corners[2].x, 0.0f, width);
    // The wider side of the picker is where the design is built.
    if (left >= width - right) return {0.0f, 0.0f, left, height};
    return {right, 0.0f, width - right, height};
}

void BuildCamera::FrameInFreeArea(const engine::Rect& bounds, float leastDistance) {
    Cameras::CameraManager* manager = cameraManager.Get();
    if (!manager) return;
    const engine::Camera* camera = manager->camera.Get();
    const engine::Rect free = FreeScreenArea();
    // The free width and the pixel height are divisors below. If either is unusable, the bounds
    // are centred on the whole screen at the least distance, still within the zoom limits.
    if (!camera || !(free.width > 0.0f) || camera->pixelHeight() <= 0) {
        manager->position.SetValue(bounds.center());
        manager->distance.SetValue(std::clamp(leastDistance, minCameraDistance, MaxDistance()));
        return;
    }
    // World units per pixel at distance 1: the view's height at depth 1 over the screen's.
    const float halfAngle = camera->fieldOfView() / 2.0f * std::numbers::pi_v<float> / 180.0f;
    const float unitsPerPixel = 2.0f * std::tan(halfAngle) / static_cast<float>(camera->pixelHeight());
    // A turned view shows the design's height across the screen.
    const float radians = manager->rotation.Value() * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    // Gives the width at 0 degrees, the height at 90, and the full extent of the turned rectangle
    // in between. The absolute values keep negative angles from shrinking it.
    const float across = std::abs(c) * bounds.width + std::abs(s) * bounds.height;
    // With 0.00115 units per pixel (60 degrees over 1000 pixels), a design 10 across in a free
    // width of 700 needs 10 / (0.45 * 700 * 0.00115), about 27.5.
    const float widthDistance = across / (kFramedWidthShare * free.width * unitsPerPixel);
    // The upper limit beats both wishes: a design that needs 80 under a limit of 60 is shown at 60
    // and takes 0.6 of the free width instead of 0.45.
    const float distance = std::clamp(std::max(leastDistance, widthDistance), minCameraDistance, MaxDistance());
    // The camera looks at the screen's middle: move it so the design sits in the free area's middle.
    const float shiftPixels = static_cast<float>(camera->pixelWidth()) / 2.0f - free.center().x;
    // For a free area centred at 650 on a screen 1000 wide, the shift is -150 pixels, about -4.8
    // units at distance 27.5. The camera goes left, so the design appears to the right. The pair
    // (c, s) is the screen's horizontal direction in the world, which keeps this right for a
    // turned view.
    const float shift = shiftPixels * unitsPerPixel * distance;
    manager->distance.SetValue(distance);
    manager->position.SetValue(bounds.center() + engine::Vector2(c * shift, s * shift));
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

// The menu is looked up again because it may be gone before the camera. The handler removed must
// name the same object and method as the one added in OnStart.
void BuildCamera::OnDestroy() {
    if (!subscribed) return;
    if (World::CheatsMenu* cheats = World::CheatsMenu::main.Get())
        cheats->onToggleCheat -= engine::Handler<>::Bind(this, &BuildCamera::ReapplyDistance);
}

// Returns an in-range value unchanged, which lets LateUpdate skip the write by plain comparison.
// The velocity belongs to the caller and carries the glide from frame to frame, so position x,
// position y and distance need one each.
float BuildCamera::SpringBack(float value, float lo, float hi, float band, float& velocity) const {
    if (lo <= value && value <= hi) return value;
    // Without a band there is nothing to glide over: straight to the limit.
    if (!(band > 0.0f)) {
        // Drops any speed left from an earlier glide, so a later one does not start with it.
        velocity = 0.0f;
        return std::clamp(value, lo, hi);
    }
    bool outside = false;
    return RubberbandUtility::ReturnToRange(value, lo, hi, band, rubberbandingTime, velocity, outside);
}

// The position is pulled back only in a finite area, while the distance has limits in both modes.
// A drag suspends both, or the glide would work against the player's pointer.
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
