#pragma once
#include "src/input/InputType.h"
#include "src/input/TouchPosition.h"

namespace Tavo {

// A pointer was released (or its touch cancelled); `click` tells whether the release counts as a click.
struct InputEndData {
    InputType inputType;
    TouchPosition position;
    bool click;

    bool IsLeftClick() const {
        return click && (inputType == InputType::Touch || inputType == InputType::MouseLeft);
    }
};

}  // namespace Tavo
