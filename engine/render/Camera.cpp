/*
 * Turns a camera's transform and lens settings into matrices and point conversions, and keeps the
 * shared list of enabled cameras that main() searches. World points go to view space, then to
 * viewport fractions, then to pixels; the way back undoes the same steps with the same half
 * extents. Matrices are computed anew at each call, so a changed transform or setting needs no
 * refresh.
 */
#include "engine/render/Camera.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Display.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

std::vector<Camera*>& enabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

}  // namespace

Camera::~Camera() {
    // Erasing a pointer that is not in the list does nothing, so this is harmless after OnDisable
    // and keeps a destroyed camera from staying listed.
    std::erase(enabledCameras(), this);
}

void Camera::OnEnable() {
    enabledCameras().push_back(this);
}
void Camera::OnDisable() {
    std::erase(enabledCameras(), this);
}

const std::vector<Camera*>& Camera::allCameras() {
    return enabledCameras();
}

Camera* Camera::main() {
    for (Camera* c : enabledCameras())
        if (c->sceneObject()->tag() == "MainCamera") return c;
    return nullptr;
}

int Camera::pixelWidth() const {
    return target_ ? target_->width() : Display::width();
}
int Camera::pixelHeight() const {
    return target_ ? target_->height() : Display::height();
}

float Camera::aspect() const {
    if (aspect_ > 0) return aspect_;
    const int h = pixelHeight();
    // A height of zero gives 1 instead of a division by zero.
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform* t = transform();
    // GL's view space looks down -z; ours looks down +z, so z flips.
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::One()) * Matrix4x4::Scale({1, 1, -1});
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // The inverse of cameraToWorldMatrix, factor by factor in reverse order: move the camera to
    // the origin, undo its rotation, flip z. The flip is its own inverse.
    return Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::Rotate(Quaternion::Inverse(t->rotation())) *
           Matrix4x4::Translate(-t->position());
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic_) {
        const float h = orthographicSize_;
        const float w = h * aspect();
        return Matrix4x4::Ortho(-w, w, -h, h, near_, far_);
    }
    return Matrix4x4::Perspective(fieldOfView_, aspect(), near_, far_);
}

float Camera::HalfHeightAt(float distance) const {
    return orthographic_ ? orthographicSize_ : std::tan(fieldOfView_ * 0.5f * kDegToRad) * distance;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    const float distance = -view.z;
    const float halfHeight = HalfHeightAt(distance);
    const float halfWidth = halfHeight * aspect();
    // In perspective the half extents shrink to zero at distance 0, so a point in the camera's own
    // plane maps to the viewport's centre.
    if (halfHeight == 0.0f || halfWidth == 0.0f) return {0.5f, 0.5f, distance};
    // With orthographic size 5, a view.y of 2.5 gives 2.5 / 5 * 0.5 + 0.5 = 0.75. Behind a
    // perspective camera the half extents are negative too, which mirrors x and y; the negative z
    // tells such points apart.
    return {view.x / halfWidth * 0.5f + 0.5f, view.y / halfHeight * 0.5f + 0.5f, distance};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const float distance = viewport.z;
    const float halfHeight = HalfHeightAt(distance);
    const float halfWidth = halfHeight * aspect();
    const Vector3 view((viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight,
                       -distance);
    return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    // At least 1, so a target without size does not divide by zero.
    const float w = static_cast<float>(std::max(pixelWidth(), 1));
    const float h = static_cast<float>(std::max(pixelHeight(), 1));
    return ViewportToWorldPoint({screen.x / w, screen.y / h, screen.z});
}

void Camera::Render() {
    if (Graphics* graphics = Graphics::main()) graphics->RenderCamera(*this);
}

}  // namespace engine
