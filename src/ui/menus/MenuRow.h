#pragma once
#include "engine/core/Component.h"

namespace Tavo {

// Marks a row of a generated dialog with the number of elements it holds, so a button built into it
// knows what share of the panel's width is its own.
class MenuRow : public engine::Component {
public:
    int cells = 1;
};

}  // namespace Tavo
