#pragma once
#include "engine/math/Vector2.h"

namespace engine {

class Camera;

// One step of the left mouse button (or a touch) over a toolkit widget, in screen pixels from the
// bottom-left corner.
struct PointerEvent {
    Vector2 position;
    Vector2 delta;          // since the previous step
    Vector2 pressPosition;  // where the press began
    // The camera the widget's canvas is seen through; null for the overlay.
    const Camera* camera = nullptr;
};

}  // namespace engine
