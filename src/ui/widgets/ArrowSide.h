#pragma once

namespace Tavo {

// Preferences (negative) and the sides of the target on which a popup sits.
enum class ArrowSide {
    Horizontal = -2,
    Vertical = -1,
    Left = 1,
    Right = 2,
    Top = 3,
    Bottom = 4,
};

}  // namespace Tavo
