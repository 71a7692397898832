#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/HandlerList.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/CameraClearFlags.h"

#include <memory>
#include <vector>

namespace engine {

class Material;
class RenderTarget;

// Looks along its transform's forward axis (+z) from the transform's position, with +x to the right
// and +y up on screen; the transform's scale is ignored. Enabled cameras draw every frame in ascending
// `depth`, into the screen or their target; any camera can also draw once on demand with `Render`.
// Screen points are pixels from the bottom-left corner, with z the distance in front of the camera.
class Camera final : public Behaviour {
public:
    ~Camera() override;

    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    float orthographicSize() const { return orthographicSize_; }  // half the view height, world units
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float distance) { near_ = distance; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float distance) { far_ = distance; }
    // Width over height: the target's unless set.
    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0; }

    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }
    // Bit n set: objects on layer n are drawn.
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    // Null draws to the screen.
    const std::shared_ptr<RenderTarget>& targetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTarget> target) { target_ = std::move(target); }

    // A full-screen pass run on this camera's picture after it draws: the picture is copied aside and
    // drawn back through the material ("_MainTex" the copy, no depth test). Null for none.
    const std::shared_ptr<Material>& imageEffect() const { return imageEffect_; }
    void SetImageEffect(std::shared_ptr<Material> material) { imageEffect_ = std::move(material); }

    int pixelWidth() const;
    int pixelHeight() const;

    Matrix4x4 worldToCameraMatrix() const;  // into GL view space (looking down -z)
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Viewport points run from (0, 0) bottom-left to (1, 1) top-right.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

    // Draws once now, whether enabled or not (icons into a render target).
    void Render();

    // Runs after this camera's draws, inside its pass: handlers may draw with Graphics::DrawMeshNow and
    // this camera's matrices. Headless too.
    HandlerList<> onPostRender;

    // The first enabled camera on an object tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderFields;

    // Half extents of the view at a distance in front of the camera.
    float HalfHeightAt(float distance) const;

    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float aspect_ = 0.0f;  // 0: from the target
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    Color background_ = Color::Black();
    int cullingMask_ = ~0;
    float depth_ = 0.0f;
    std::shared_ptr<RenderTarget> target_;
    std::shared_ptr<Material> imageEffect_;
};

}  // namespace engine
