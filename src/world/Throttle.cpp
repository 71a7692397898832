/*
 * Recomputes the output whenever switch or level changes: a level of 0.6 gives 0.6 while on, 0
 * while off.
 */
#include "src/world/Throttle.h"

#include "engine/core/Handler.h"

namespace Tavo {

void Throttle::OnCreate() {
    throttleOn.OnChange() += engine::Handler<>::Bind(this, &Throttle::UpdateOutputThrottle);
    throttlePercent.OnChange() += engine::Handler<>::Bind(this, &Throttle::UpdateOutputThrottle);
}

void Throttle::UpdateOutputThrottle() {
    output_Throttle.SetValue(throttleOn.Value() ? throttlePercent.Value() : 0.0f);
}

}  // namespace Tavo
