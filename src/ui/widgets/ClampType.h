#pragma once

namespace Tavo {

// How a scrolled element is kept inside its parent: not at all, moving within it (smaller than it), or
// scrolling behind it (larger than it).
enum class ClampType { None, Window, Mask };

}  // namespace Tavo
