#include "src/ui/widgets/MoveModule.h"

#include "engine/core/Handler.h"
#include "engine/core/Time.h"

#include <cmath>

namespace Tavo {
namespace {

// The step when there is no animation time: more than any distance an animation covers.
constexpr float kInstantStep = 10000.0f;

}  // namespace

void MoveModule::StartUp() {
    if (initialized) return;
    // Each subscription runs once at once: the elements show the current time, and the module wakes.
    time.OnChange() += engine::Handler<>::Bind(this, &MoveModule::ApplyElements);
    targetTime.OnChange() += engine::Handler<>::Bind(this, &MoveModule::Wake);
    initialized = true;
}

void MoveModule::ApplyElements() {
    const float now = time.Value();
    for (MoveData& element : animationElements) element.Apply(now);
}

void MoveModule::Update() {
    const float dt = unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    if (dt == 0.0f) return;  // paused
    const float step = animationTime > 0.0f ? dt / animationTime : kInstantStep;
    const float current = time.Value();
    const float target = targetTime.Value();
    const float gap = target - current;
    if (step >= std::fabs(gap))
        time.SetValue(target);
    else
        time.SetValue(gap >= 0.0f ? current + step : current - step);
    if (time.Value() == targetTime.Value()) SetEnabled(false);
}

}  // namespace Tavo
