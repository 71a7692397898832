#pragma once
#include "engine/input/TouchPhase.h"
#include "engine/math/Vector2.h"

namespace engine {

// One finger on the screen in the current frame.
struct Touch {
    // The lowest index no other active finger holds, from 0; freed the frame after the finger lifts.
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;       // pixels, origin bottom-left
    Vector2 deltaPosition;  // since the previous frame
};

}  // namespace engine
