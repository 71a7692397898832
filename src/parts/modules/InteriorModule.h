#pragma once
#include "engine/core/Behaviour.h"

namespace Tavo {

// Shows its object in the interior view only, or outside it only.
class InteriorModule : public engine::Behaviour {
public:
    enum class LayerType { Interior = 0, Exterior = 1 };

    LayerType layerType = LayerType::Interior;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Apply();
    bool subscribed_ = false;
};

}  // namespace Tavo
