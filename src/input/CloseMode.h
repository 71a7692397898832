#pragma once

namespace Tavo {

// What Escape does on a menu screen.
enum class CloseMode { None = 0, Current = 1, Stack = 2 };

}  // namespace Tavo
