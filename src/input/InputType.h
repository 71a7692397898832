#pragma once
#include <cstdint>

namespace Tavo {

// Which pointer raised an event.
enum class InputType : std::int32_t { Touch = 0, MouseLeft = 1, MouseRight = 2 };

}  // namespace Tavo
