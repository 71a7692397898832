#pragma once

namespace engine {

// How a canvas is drawn (see Canvas).
enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

}  // namespace engine
