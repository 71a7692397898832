#pragma once
#include "src/input/InputType.h"
#include "src/input/TouchPosition.h"

namespace Tavo {

// A pointer went down on a touchable.
struct InputStartData {
    InputType inputType;
    TouchPosition position;
};

}  // namespace Tavo
