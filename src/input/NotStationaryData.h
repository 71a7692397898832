#pragma once
#include "src/input/InputType.h"

namespace Tavo {

// A pointer left its move threshold for the first time.
struct NotStationaryData {
    InputType inputType;
};

}  // namespace Tavo
