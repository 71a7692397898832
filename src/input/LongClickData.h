#pragma once
#include "src/input/TouchPosition.h"

namespace Tavo {

// A pointer was held still past the long-click time.
struct LongClickData {
    TouchPosition position;
};

}  // namespace Tavo
