#include "src/app/SafeAreaFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/render/Display.h"
#include "engine/ui/RectTransform.h"

namespace Tavo {
namespace {

struct Span {
    float start;
    float size;
};

// One axis of the fit. Both area enumerations share the numbering: 0 the safe area itself, 1 the whole
// screen, 2 the strip before the safe area (left, bottom), 3 the strip after it (right, top).
Span Fit(int area, float safeStart, float safeSize, float screen) {
    switch (area) {
        case 1:
            return {0, screen};
        case 2:
            return {0, safeStart};
        case 3:
            return {safeStart + safeSize, screen - (safeStart + safeSize)};
        default:
            return {safeStart, safeSize};
    }
}

}  // namespace

void SafeAreaFitter::OnCreate() {
    rect_ = engine::RectTransform::Of(*sceneObject());
    Refresh();
}

void SafeAreaFitter::OnEnable() {
    Refresh();
}

void SafeAreaFitter::Update() {
    Refresh();
}

void SafeAreaFitter::Refresh() {
    const engine::Rect safe = engine::Display::safeArea();
    const int width = engine::Display::width();
    const int height = engine::Display::height();
    const engine::ScreenOrientation orientation = engine::Display::orientation();
    if (safe == lastSafeArea_ && width == lastWidth_ && height == lastHeight_ &&
        orientation == lastOrientation_)
        return;
    lastSafeArea_ = safe;
    lastWidth_ = width;
    lastHeight_ = height;
    lastOrientation_ = orientation;

    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const Span across = Fit(static_cast<int>(horizontal), safe.x, safe.width, w);
    const Span up = Fit(static_cast<int>(vertical), safe.y, safe.height, h);

    engine::RectTransform* rect = rect_.Get();
    if (!rect || w * w + h * h == 0) return;
    const engine::Vector2 min(across.start / w, up.start / h);
    const engine::Vector2 max((across.start + across.size) / w, (up.start + up.size) / h);
    // A safe area reaching off the screen (or none measured yet): keep what we have.
    if (!(min.x >= 0 && min.y >= 0 && max.x >= 0 && max.y >= 0)) return;
    rect->SetAnchors(min, max);
}

}  // namespace Tavo
