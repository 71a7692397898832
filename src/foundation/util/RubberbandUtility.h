#pragma once

namespace Tavo {

// The elastic feel of scroll views and the build camera: movement that stiffens past the allowed range,
// and a critically damped glide back into it. SmoothDamp is the game's one value smoothing.
class RubberbandUtility {
public:
    // Movement from `oldValue` to `newValue` that resists leaving [min, max]: the further into the
    // allowance `range` beyond an edge, the less of the step is taken; never past min - range, max + range.
    static float SoftClamp(float oldValue, float newValue, float min, float max, float range);

    // Outside [min, max], glides back with SmoothDamp over the unscaled frame time, taking longer the
    // farther out (`time` per `range` of distance), and sets `outside`. Inside, returns the value as is and
    // leaves the velocity alone.
    static float ReturnToRange(float value, float min, float max, float range, float time, float& velocity,
                               bool& outside);

    // A critically damped spring without speed limit: moves `current` towards `target`, reaching it in about
    // `smoothTime` seconds, and never overshoots.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float frameTime);
};

}  // namespace Tavo
