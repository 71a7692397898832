#pragma once

namespace Tavo {

// Whether the open world lets the player use a part.
enum class OwnershipState { NotUnlocked = 0, OwnedAndUnlocked = 1 };

}  // namespace Tavo
