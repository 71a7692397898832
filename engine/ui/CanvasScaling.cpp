/*
 * Computes a canvas scale from the screen and reference sizes, and refreshes the canvas on the
 * same object, if there is one, after a setting changes.
 */
#include "engine/ui/CanvasScaling.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaling::ScaleFactor(Vector2 screen, Vector2 reference, float match) {
    // Written as a negation so that a NaN size gives 0 as well.
    if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 0;
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    const float m = std::clamp(match, 0.0f, 1.0f);
    // A 1600x600 screen against 800x600 has logs 1 and 0; match 0.5 gives 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * m);
}

void CanvasScaling::SetReferenceResolution(Vector2 resolution) {
    referenceResolution_ = resolution;
    RefreshCanvas();
}

void CanvasScaling::SetMatchWidthOrHeight(float match) {
    match_ = std::clamp(match, 0.0f, 1.0f);
    RefreshCanvas();
}

void CanvasScaling::RefreshCanvas() {
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->Refresh();
}

}  // namespace engine
