#pragma once
#include <cstdint>

namespace Tavo {

// The player's wall clock as the saves keep it: local date and time in ticks of 100 ns since
// 0001-01-01 00:00.
class LocalClock {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;

    static std::int64_t NowTicks();
};

}  // namespace Tavo
