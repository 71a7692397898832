#pragma once
#include "engine/math/FloatCurve.h"

namespace engine {
class SceneObject;
}

namespace Tavo {

// A toast animation: curves over seconds for the text object's properties; an empty curve leaves its
// property alone. The clip lasts until the latest last key.
struct ToastClip {
    engine::FloatCurve scale;    // uniform x and y scale
    engine::FloatCurve alpha;    // the object's canvas group alpha
    engine::FloatCurve offsetY;  // local y position

    // The most the clip ever does, between its keys as well as at them: the largest scale (1 without a
    // scale curve) and the lowest and highest local y (0 without an offset curve).
    struct Reach {
        float scale = 1;
        float lowest = 0, highest = 0;
    };

    float Length() const;
    Reach Extremes() const;
    void Sample(engine::SceneObject& object, float time) const;
};

}  // namespace Tavo
