/*
 * Reads the system clock once and shifts it to local time in ticks.
 */
#include "src/foundation/util/LocalClock.h"

#include <chrono>
#include <ctime>

namespace Tavo {

std::int64_t LocalClock::NowTicks() {
    // Ticks from 0001-01-01 to 1970-01-01.
    constexpr std::int64_t kUnixEpochTicks = 621355968000000000;
    constexpr std::int64_t kTicksPerMicrosecond = 10;
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const std::int64_t micros =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    // The offset is in seconds east of UTC, so it is scaled to microseconds before the sum becomes
    // ticks: UTC+2 adds 7200 * 1000000 * 10.
    return kUnixEpochTicks +
           (micros + static_cast<std::int64_t>(local.tm_gmtoff) * 1000000) * kTicksPerMicrosecond;
}

}  // namespace Tavo
