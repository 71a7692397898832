#include "src/app/Ticker.h"

#include "engine/core/Time.h"

#include <cmath>

namespace Tavo {
namespace {

// Whether (t - dt, t] holds a multiple of 1 / perSecond, in single precision like the clock itself.
bool Crossed(float previous, float now, float perSecond) {
    return std::trunc(previous * perSecond) < std::trunc(now * perSecond);
}

}  // namespace

void Ticker::OnCreate() {
    main = this;
}

void Ticker::OnFrameEnd() {
    const float now = engine::Time::unscaledTime();
    const float previous = now - engine::Time::unscaledDeltaTime();
    // A throwing 100 ms subscriber also skips the 10 s event of this frame.
    if (Crossed(previous, now, 10.0f) && !on_100Ms.Empty()) on_100Ms.Invoke();
    if (Crossed(previous, now, 0.1f) && !on_10000Ms.Empty()) on_10000Ms.Invoke();
}

}  // namespace Tavo
