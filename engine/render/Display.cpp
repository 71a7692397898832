/*
 * Stores the reported state of the screen and the modes the game asks for, and tells handlers
 * through two lists: onChanged when a reported value differs, onModeRequested at every request,
 * repeated ones included. Setters that notify write their fields first, so handlers read the new
 * values.
 */
#include "engine/render/Display.h"

namespace engine {

HandlerList<> Display::onChanged;
HandlerList<> Display::onModeRequested;

void Display::SetVSyncCount(int count) {
    vSyncCount_ = count;
    onModeRequested.Invoke();
}

void Display::SetResolution(int width, int height, FullScreenMode mode) {
    requestedResolution_ = {width, height, 0};
    fullScreenMode_ = mode;
    onModeRequested.Invoke();
}

ScreenOrientation Display::orientation() {
    return height_ < width_ ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

Rect Display::safeArea() {
    if (hasSafeAreaOverride_) return safeAreaOverride_;
    return {0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)};
}

void Display::SetSize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    onChanged.Invoke();
}

void Display::SetDpi(float dpi) {
    if (dpi == dpi_) return;
    dpi_ = dpi;
    onChanged.Invoke();
}

void Display::SetFocus(bool focus) {
    if (focus == focus_) return;
    focus_ = focus;
    onChanged.Invoke();
}

void Display::SetSafeAreaOverride(const Rect* area) {
    const bool had = hasSafeAreaOverride_;
    const Rect before = safeAreaOverride_;
    hasSafeAreaOverride_ = area != nullptr;
    if (area) safeAreaOverride_ = *area;
    // Runs handlers when an override appears, goes away or changes its rectangle; passing null
    // with none set stays silent.
    if (had != hasSafeAreaOverride_ || (area && before != *area)) onChanged.Invoke();
}

// Writes the fields directly, so neither handler list runs; code that caches the size must read it
// again.
void Display::Reset() {
    width_ = 540;
    height_ = 960;
    dpi_ = 96.0f;
    focus_ = true;
    hasSafeAreaOverride_ = false;
    safeAreaOverride_ = {};
    requestedOrientation_ = ScreenOrientation::Portrait;
    targetFrameRate_ = -1;
    vSyncCount_ = 1;
    resolutions_.clear();
    nativeResolution_ = {};
    requestedResolution_ = {};
    fullScreenMode_ = FullScreenMode::Windowed;
}

}  // namespace engine
