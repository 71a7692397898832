#pragma once
#include "engine/math/Color.h"
#include "engine/render/CameraClearFlags.h"

namespace engine {

class Camera;
class RenderTarget;

// One camera's drawing (or the overlay's) into the screen or a render target.
struct RenderPass {
    const Camera* camera = nullptr;        // null for the screen-space overlay
    const RenderTarget* target = nullptr;  // null: the screen
    int width = 0;                         // pixels of what is drawn into
    int height = 0;
    CameraClearFlags clear = CameraClearFlags::Nothing;
    Color background = Color::Black();
};

}  // namespace engine
