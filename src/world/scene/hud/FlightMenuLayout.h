#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo::World {

// The flight HUD's lower right corner on a phone screen. For now the scene's one instance and the entry
// point that others call when what the corner holds changes; the placement comes with the HUD.
class FlightMenuLayout : public engine::Behaviour {
public:
    static inline engine::Ref<FlightMenuLayout> main;

    // Recomputes the corner's placement.
    virtual void UpdateLayout() {}

protected:
    void OnCreate() override { main = this; }
};

}  // namespace Tavo::World
