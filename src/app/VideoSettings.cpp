#include "src/app/VideoSettings.h"

#include "engine/core/Handler.h"
#include "engine/render/Display.h"
#include "engine/render/materials/Shader.h"

#include <algorithm>
#include <cmath>

namespace Tavo {
namespace {

constexpr const char* kFxaaShader = "Hidden/FXAA3";

}  // namespace

float VideoSettings::GetMenuScale() const {
    // 0.40000004 is 1.2 - 0.8 worked out in single precision.
    return 0.8f + 0.40000004f * std::clamp(menuScale.Value(), 0.0f, 1.0f);
}

void VideoSettings::ToggleFreeOrientation() {
    settings.freeOrientation = !settings.freeOrientation;
    ApplySettings();
    Save();
}

void VideoSettings::ToggleCameraShake() {
    settings.cameraShake = !settings.cameraShake;
    ApplySettings();
    Save();
}

void VideoSettings::ToggleFXAA() {
    settings.FXAA = !settings.FXAA;
    ApplySettings();
    Save();
}

void VideoSettings::SetMenuScale(float value) {
    settings.menuScale = value;
    menuScale.SetValue(value);
    Save();
}

void VideoSettings::SetMenuOpacity(float value) {
    settings.menuOpacity = value;
    menuOpacity.SetValue(value);
    Save();
}

void VideoSettings::SetOrbitLineCount(float value) {
    // Tenths, halves to even; anything below 4 (or no number at all) is the least count of 3.
    const float tenths = std::nearbyint(value * 10.0f);
    int count = 3;
    if (tenths >= 4.0f) count = tenths > 10.0f ? 10 : static_cast<int>(tenths);
    settings.orbitLinesCount = count;
    // The slider snaps to count / 10.
    onControlsChanged.Invoke(true);
    Save();
}

void VideoSettings::SetFps(int fps) {
    settings.fps = fps;
    ApplySettings();
    UpdateUI(false);
    Save();
}

bool VideoSettings::SupportsFXAA() {
    return engine::Shader::Find(kFxaaShader) != nullptr;
}

void VideoSettings::ApplySettings() {
    const bool rotate = settings.freeOrientation && enableFreeOrientation.Value();
    engine::Display::SetRequestedOrientation(rotate ? engine::ScreenOrientation::AutoRotation
                                                    : engine::ScreenOrientation::Portrait);
    engine::Display::SetTargetFrameRate(settings.fps);
}

void VideoSettings::UpdateUI(bool instant) {
    // The settings screen, a layer above, refreshes the three switches (at once or animated) and the rest.
    onControlsChanged.Invoke(instant);
}

void VideoSettings::OnLoad() {
    // Older files may hold a rate that is no longer offered.
    if (std::find(fpsOptions.begin(), fpsOptions.end(), settings.fps) == fpsOptions.end()) {
        settings.fps = 30;
        Save();
    }
    if (settings.orbitLinesCount <= 2) {
        settings.orbitLinesCount = 3;
        Save();
    }
    ApplySettings();
    UpdateUI(true);
    menuScale.SetValue(settings.menuScale);
    menuOpacity.SetValue(settings.menuOpacity);
}

void VideoSettings::OnCreate() {
    main = this;
}

void VideoSettings::OnStart() {
    enableFreeOrientation.OnChange() += engine::Handler<>::Bind(this, &VideoSettings::ApplySettings);
    Load();
    // In memory only: the file keeps the player's choice until the next save. The settings screen hides
    // the switch's row itself.
    if (!SupportsFXAA()) settings.FXAA = false;
}

}  // namespace Tavo
