/*
 * Recomputes the camera's field of view every frame from the current screen height and scales, and
 * leaves it as it was while the canvas, the camera or the video settings are absent.
 */
#include "src/app/UiCameraFov.h"

#include "src/app/VideoSettings.h"

#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace Tavo {
namespace {

constexpr float kRadiansToDegrees = 57.29578f;

}  // namespace

void UiCameraFov::Update() {
    engine::Canvas* source = canvas.Get();
    engine::Camera* camera = output.Get();
    VideoSettings* video = VideoSettings::main.Get();
    if (!source || !camera || !video) return;
    // This is the tangent of half the angle. A screen 2500 pixels high with both scales at 1 gives
    // 1, so half the angle is 45 degrees and the field of view 90.
    const float height = static_cast<float>(engine::Display::height()) / source->scaleFactor() *
                         video->GetMenuScale() / 2500.0f;
    camera->SetFieldOfView(2.0f * std::atan(height) * kRadiansToDegrees);
}

}  // namespace Tavo
