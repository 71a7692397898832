#pragma once

namespace engine {

// Where a slider's minimum is: the value grows away from it.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

}  // namespace engine
