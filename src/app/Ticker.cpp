#include "src/app/Ticker.h"

#include "engine/core/Time.h"

#include <cmath>

namespace Tavo {
namespace {

// Whole periods of 1 / perSecond in t. The clock's float times 10 (or 0.1) is formed in double, so a
// product just below a whole number is not rounded onto it.
std::int64_t Periods(float t, double perSecond) {
    return static_cast<std::int64_t>(std::trunc(static_cast<double>(t) * perSecond));
}

}  // namespace

void Ticker::OnCreate() {
    main = this;
}

void Ticker::OnFrameEnd() {
    const float now = engine::Time::unscaledTime();
    // The first frame (or one after the clock was reset) counts from the start of the frame.
    if (!counting_ || now < last_) {
        const float previous = now - engine::Time::unscaledDeltaTime();
        hundreds_ = Periods(previous, 10.0);
        tens_ = Periods(previous, 0.1);
        counting_ = true;
    }
    last_ = now;
    const std::int64_t hundreds = Periods(now, 10.0);
    const std::int64_t tens = Periods(now, 0.1);
    const bool hundredCrossed = hundreds > hundreds_;
    const bool tenCrossed = tens > tens_;
    hundreds_ = hundreds;
    tens_ = tens;
    // A throwing 100 ms subscriber also skips the 10 s event of this frame.
    if (hundredCrossed && !on_100Ms.Empty()) on_100Ms.Invoke();
    if (tenCrossed && !on_10000Ms.Empty()) on_10000Ms.Invoke();
}

}  // namespace Tavo
