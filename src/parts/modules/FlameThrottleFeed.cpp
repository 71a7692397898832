/*
 * Copies a part variable into the flame's throttle each frame, and does nothing without a flame.
 */
#include "src/parts/modules/FlameThrottleFeed.h"

#include "src/parts/modules/FlameModule.h"

namespace Tavo {

void FlameThrottleFeed::OnStart() {
    if (!flame) flame = GetComponent<FlameModule>();
}

void FlameThrottleFeed::Update() {
    if (FlameModule* target = flame.Get()) target->throttle = throttle.Value();
}

}  // namespace Tavo
