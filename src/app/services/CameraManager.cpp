/*
 * Turns changes of the observed position, distance and rotation into the camera's transform and
 * its lens settings. Handlers attached in OnStart apply a change when it is announced, and Update
 * applies everything again when the pixel size changes. The view plane is z = 0, and the corner
 * measurements are taken at depth 1 in front of the camera.
 */
#include "src/app/services/CameraManager.h"

#include "engine/core/Handler.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <cmath>
#include <numbers>

namespace Tavo::Cameras {

namespace {

// Built anew for both adding and removing, so removal relies on two bindings of the same object
// and method comparing equal.
engine::Handler<> OnPosition(CameraManager* self) {
    return engine::Handler<>::Bind(self, &CameraManager::ApplyPosition);
}
engine::Handler<> OnRotation(CameraManager* self) {
    return engine::Handler<>::Bind(self, &CameraManager::ApplyRotation);
}

}  // namespace

void CameraManager::OnCreate() {
    camera = GetComponent<engine::Camera>();
}

void CameraManager::OnStart() {
    position.OnChange() += OnPosition(this);
    distance.OnChange() += OnPosition(this);
    rotation.OnChange() += OnRotation(this);
}

// Mirrors OnStart: a subscription added there must be removed here, or the observable keeps a
// handler to a destroyed object.
void CameraManager::OnDestroy() {
    position.OnChange() -= OnPosition(this);
    distance.OnChange() -= OnPosition(this);
    rotation.OnChange() -= OnRotation(this);
    DestroyableBehaviour::OnDestroy();
}

void CameraManager::Update() {
    if (!camera) return;
    const int width = camera->pixelWidth();
    const int height = camera->pixelHeight();
    // The remembered size starts at 0 by 0, so the first frame with a real size also applies the
    // current values.
    if (width == lastScreenWidth && height == lastScreenHeight) return;
    lastScreenWidth = width;
    lastScreenHeight = height;
    ApplyPosition();
    ApplyRotation();
}

void CameraManager::ApplyPosition() {
    if (!camera) return;
    const engine::Vector2 p = position.Value();
    const float d = distance.Value();
    if (camera->orthographic()) {
        transform()->SetPosition({p.x, p.y, -100.0f});
        // Half the view's height at distance d, as a perspective camera would show it: a 60 degree
        // field at 100 gives tan(30°) * 100, about 57.7. The distance acts only through this size,
        // as z stays at -100.
        const float halfAngle = camera->fieldOfView() / 2.0f * std::numbers::pi_v<float> / 180.0f;
        camera->SetOrthographicSize(std::abs(std::tan(halfAngle) * d));
        return;
    }
    transform()->SetPosition({p.x, p.y, -d});
    // Views reach tens of millions of kilometres: fixed clip planes would lose the view plane far out.
    if (d > 0.0f) {
        // At distance 1000 the planes lie at 10 and 11000, with the view plane between them. A
        // distance of zero or less keeps the previous planes.
        camera->SetNearClipPlane(d * 0.01f);
        camera->SetFarClipPlane(d * 10.0f + 1000.0f);
    }
}

void CameraManager::ApplyRotation() {
    transform()->SetEulerAngles({0.0f, 0.0f, rotation.Value()});
}

// Takes fractions of the screen, (0, 0) to (1, 1), and needs a camera: callers check for one
// first.
engine::Vector2 CameraManager::Corner(float a, float b) const {
    const engine::Vector3 world = camera->ScreenToWorldPoint(
        {static_cast<float>(camera->pixelWidth()) * a, static_cast<float>(camera->pixelHeight()) * b, 1.0f});
    return {world.x, world.y};
}

float CameraManager::ViewSizeNormal() const {
    if (!camera) return 0.0f;
    // A square perspective view of 90 degrees is 2 by 2 at depth 1, so this gives about 1.41.
    return (Corner(0, 0) - Corner(1, 1)).Magnitude() / 2.0f;
}

float CameraManager::CameraRotationDegrees() const {
    return transform()->eulerAngles().z;
}

std::pair<engine::Vector2, engine::Vector2> CameraManager::GetFramingData() const {
    if (!camera) return {};
    const engine::Vector2 origin = Corner(0, 0);
    // Both vectors point towards the origin corner, so without roll the width has a negative x and
    // the height a negative y.
    return {origin - Corner(1, 0), origin - Corner(0, 1)};
}

}  // namespace Tavo::Cameras
