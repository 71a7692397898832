#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace Tavo {

// A source of a mesh tint: a part module whose colour may depend on the scene, on other sources or on
// the interior view.
class ColorModule : public engine::Behaviour {
public:
    ColorModule() { SkipFrameCallbacks(); }

    virtual engine::Color GetColor() const = 0;
};

}  // namespace Tavo
