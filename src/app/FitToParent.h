#pragma once
#include "engine/core/Behaviour.h"

#include <limits>

namespace Tavo {

// Scales an interface element uniformly so that it fits inside its parent's rectangle, across, up or both,
// never above `maxScale`.
class FitToParent : public engine::Behaviour {
public:
    float maxScale = std::numeric_limits<float>::infinity();
    float horizontalPadding = 0;  // kept clear on each side; the horizontal fit only
    bool horizontal = true;
    bool vertical = true;

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnFrameEnd() override;

private:
    void Fit();
};

}  // namespace Tavo
