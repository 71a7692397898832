#pragma once
#include <cstdint>

namespace Tavo {

// The kind of connection an adapt point takes and a trigger point offers.
enum class AdaptType : std::int32_t { Fuselage = 0, Fairing = 1 };

}  // namespace Tavo
