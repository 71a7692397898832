#pragma once
#include "engine/core/HandlerList.h"
#include "engine/math/Rect.h"
#include "engine/render/FullScreenMode.h"
#include "engine/render/Resolution.h"
#include "engine/render/ScreenOrientation.h"

#include <utility>
#include <vector>

namespace engine {

// What the game knows of the screen it draws on: size in pixels, DPI, orientation, safe area and input
// focus. The window keeps these up to date (tests set them); `onChanged` runs after any of them changes.
// On desktop the screen is the window's drawable area and the safe area is all of it.
class Display {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    // Landscape-left when the screen is wider than tall, portrait otherwise (a square counts as portrait).
    static ScreenOrientation orientation();
    // In pixels, origin bottom-left.
    static Rect safeArea();
    static bool hasFocus() { return focus_; }

    static HandlerList<> onChanged;

    // The window, or a test, reports facts; each setter fires `onChanged` when the value differs.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetFocus(bool focus);
    // A test may pretend a notch; the window never calls this on desktop.
    static void SetSafeAreaOverride(const Rect* area);

    // Requests the game makes of the platform. A desktop window stays as the player sized it.
    static ScreenOrientation requestedOrientation() { return requestedOrientation_; }
    static void SetRequestedOrientation(ScreenOrientation orientation) {
        requestedOrientation_ = orientation;
    }
    // Frames per second the main loop aims for; -1 is the platform default (60 here).
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // Frames the picture waits for the display's refresh: 1 is vertical sync, 0 none.
    static int vSyncCount() { return vSyncCount_; }
    static void SetVSyncCount(int count);

    // The modes the display offers in the system's order, and its native one (the window reports them when
    // it opens; tests set them).
    static const std::vector<Resolution>& resolutions() { return resolutions_; }
    static void SetResolutions(std::vector<Resolution> resolutions) { resolutions_ = std::move(resolutions); }
    static Resolution nativeResolution() { return nativeResolution_; }
    static void SetNativeResolution(Resolution resolution) { nativeResolution_ = resolution; }
    // Asks for the game to be shown at this size, covering the display as `mode` says; the window follows
    // through `onModeRequested`.
    static void SetResolution(int width, int height, FullScreenMode mode);
    static Resolution requestedResolution() { return requestedResolution_; }
    static FullScreenMode fullScreenMode() { return fullScreenMode_; }
    static HandlerList<> onModeRequested;  // after SetResolution and SetVSyncCount

    // Defaults of a fresh run (540 x 960, 96 DPI, focused); handlers are kept.
    static void Reset();

private:
    static inline int width_ = 540;
    static inline int height_ = 960;
    static inline float dpi_ = 96.0f;
    static inline bool focus_ = true;
    static inline bool hasSafeAreaOverride_ = false;
    static inline Rect safeAreaOverride_;
    static inline ScreenOrientation requestedOrientation_ = ScreenOrientation::Portrait;
    static inline int targetFrameRate_ = -1;
    static inline int vSyncCount_ = 1;
    static inline std::vector<Resolution> resolutions_;
    static inline Resolution nativeResolution_;
    static inline Resolution requestedResolution_;
    static inline FullScreenMode fullScreenMode_ = FullScreenMode::Windowed;
};

}  // namespace engine
