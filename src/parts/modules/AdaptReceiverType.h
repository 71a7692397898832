#pragma once
#include <cstdint>

namespace Tavo {

// Point: takes triggers at its own position. Area: takes triggers inside a rectangle.
enum class AdaptReceiverType : std::int32_t { Point = 0, Area = 1 };

}  // namespace Tavo
