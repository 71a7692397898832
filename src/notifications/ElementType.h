#pragma once

namespace Tavo {

// What one element of a news message shows. Packets may carry other numbers: those end the build.
enum class ElementType : int { Message = 0, Image = 1, Video = 2 };

}  // namespace Tavo
