/*
 * Softens movement at the edges of a range: SoftClamp shortens steps that leave it, and
 * ReturnToRange brings an outside value back through SmoothDamp. The caller holds the velocity and
 * must pass the same variable on each frame.
 */
#include "src/foundation/util/RubberbandUtility.h"

#include "engine/core/Time.h"

#include <algorithm>

namespace Tavo {

float RubberbandUtility::SoftClamp(float oldValue, float newValue, float min, float max, float range) {
    if (min <= newValue && newValue <= max) return newValue;
    // The share of the allowance still free.
    float free = newValue < min ? (newValue - (min - range)) / range : (max + range - newValue) / range;
    // With max 10 and range 4, a newValue of 13 keeps (14 - 13) / 4 = 0.25 of the step; beyond 14
    // the step is dropped.
    free = std::clamp(free, 0.0f, 1.0f);
    const float moved = oldValue + (newValue - oldValue) * free;
    return std::clamp(moved, min - range, max + range);
}

float RubberbandUtility::ReturnToRange(float value, float min, float max, float range, float time,
                                       float& velocity, bool& outside) {
    if (value > max) {
        outside = true;
        return SmoothDamp(value, max, velocity, (value - max) * time / range,
                          engine::Time::unscaledDeltaTime());
    }
    if (value < min) {
        outside = true;
        return SmoothDamp(value, min, velocity, (min - value) * time / range,
                          engine::Time::unscaledDeltaTime());
    }
    outside = false;
    return value;
}

float RubberbandUtility::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                                    float frameTime) {
    // The floor avoids dividing by zero, as ReturnToRange's smooth time shrinks towards 0 near the
    // edge.
    const float omega = 2.0f / std::max(smoothTime, 0.0001f);
    const float x = omega * frameTime;
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * frameTime;
    float output = target + (change + temp) * k;
    velocity = (velocity - omega * temp) * k;
    // Never past the target.
    const float toTarget = target - current;
    // Landing on the target also clears the velocity, so the next call starts from rest.
    if ((toTarget > 0.0f && output > target) || (toTarget <= 0.0f && output <= target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

}  // namespace Tavo
