#pragma once
#include "src/input/TouchableRef.h"

#include "engine/math/Vector2.h"

namespace Tavo {

// One active pointer: what it pressed, where and when, and how it moves.
struct InputState {
    TouchableRef element;  // found under the pointer at the press; may be empty
    engine::Vector2 touchDownPosPixel;
    float touchDownTime = 0;  // unscaled seconds at the press
    bool hasMoved = false;    // left the move threshold once; never cleared
    engine::Vector2 lastTouchPosPixel;
    engine::Vector2 deltaPixel;  // between the previous and the latest position
};

}  // namespace Tavo
