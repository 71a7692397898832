#pragma once

namespace Tavo {

// Which pointer axes a carried list row follows: both, only x (a row of items) or only y (a column).
enum class LayoutMode { Free, Horizontal, Vertical };

}  // namespace Tavo
