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

    float Length() const;
    void Sample(engine::SceneObject& object, float time) const;
};

}  // namespace Tavo
