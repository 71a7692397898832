#pragma once
#include "src/input/TouchPosition.h"

namespace Tavo {

// A pinch or wheel zoom: multiplicative, 1 is none, below 1 zooms in.
struct ZoomData {
    float zoomFactor;
    TouchPosition center;
};

}  // namespace Tavo
