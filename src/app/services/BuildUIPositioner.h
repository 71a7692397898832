#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace Tavo {

// The build scene's interface positioner; `main` is absent outside the build scene. Keeps the world-space
// canvas at the screen canvas's scale and the part picker clear of the staging button, and converts
// points between screen and world at a chosen depth through the build camera.
class BuildUIPositioner : public engine::Behaviour {
public:
    static constexpr float kPickGridBottom = 88.0f;  // canvas units

    static inline engine::Ref<BuildUIPositioner> main;

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Canvas> worldSpaceCanvas;
    engine::Ref<engine::Canvas> screenSpaceCanvas;
    engine::Ref<engine::RectTransform> dropArea;  // dropped parts are destroyed over it
    engine::Ref<engine::RectTransform> pickGridRect;
    engine::Ref<engine::SceneObject> stagingButton;
    float targetBottom_Staging = 0.0f;  // the picker's extra lift while the staging button shows

    // The world point under the screen point (pixels, z unused) on the camera ray at world depth z.
    engine::Vector3 SetZ_ScreenSpaceToWorldSpace(engine::Vector3 screenPoint, float z) const;
    // The point on the camera ray through the world point, at world depth z.
    engine::Vector3 SetZ_WorldSpace(engine::Vector3 worldPoint, float z) const;

protected:
    void OnCreate() override;
    void Update() override;
};

}  // namespace Tavo
