#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace Tavo {

// Keeps the field of view of a camera that draws 3D interface content in step with the screen height, the
// canvas's scale and the player's menu scale, so that content keeps its size among the menus.
class UiCameraFov : public engine::Behaviour {
public:
    engine::Ref<engine::Canvas> canvas;  // whose scale factor is used
    engine::Ref<engine::Camera> output;  // whose field of view is set

protected:
    void Update() override;
};

}  // namespace Tavo
