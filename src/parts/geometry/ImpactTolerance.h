#pragma once
#include <cstdint>

namespace Tavo {

// How hard a hit a part survives; ColliderModule maps each level to a speed limit.
enum class ImpactTolerance : std::int32_t {
    Low = 0,     // 2.5 m/s
    Medium = 1,  // 5.5 m/s
    High = 2,    // 12.5 m/s
    Wheel = 3,   // 50.5 m/s
};

}  // namespace Tavo
