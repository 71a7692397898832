#pragma once
#include "src/input/InputType.h"
#include "src/input/TouchDelta.h"
#include "src/input/TouchPosition.h"

namespace Tavo {

// A pointer is held; `delta` is its movement since the previous frame.
struct InputStayData {
    InputType inputType;
    TouchPosition position;
    TouchDelta delta;
};

}  // namespace Tavo
