#include "src/world/maps/FlybyWindow.h"

#include "src/world/maps/FlybyTimeData.h"

#include "src/world/Orbit.h"

#include <cmath>
#include <limits>

namespace Tavo {
namespace {

// floor as an int: NaN gives 0, and anything outside the int range (infinities too) the smallest int, as
// the game has always counted periods; casting it would be undefined. The largest int counts as outside,
// so that n + 1 stays an int.
int WholeLevels(double quotient) {
    if (std::isnan(quotient)) return 0;
    const double whole = std::floor(quotient);
    constexpr double kLimit = 2147483647.0;  // 2^31 - 1
    if (!(whole >= -kLimit - 1.0 && whole < kLimit)) return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

}  // namespace

void FlybyWindow::GetLevels(bool alreadyMeets, bool below, const Orbit& targetOrbit,
                            const FlybyTimeData& data, int& fromLevel, int& toLevel) {
    const int n = WholeLevels((data.transferTime - data.targetTime) / targetOrbit.period);
    fromLevel = n;
    toLevel = n + 1;
    if (alreadyMeets) return;
    if (below) {
        fromLevel = n + 1;
    } else {
        toLevel = n;
    }
}

}  // namespace Tavo
