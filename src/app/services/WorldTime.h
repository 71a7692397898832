#pragma once
#include "src/foundation/variables/Bool_Local.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Tavo {

// The flight scene's world clock and time-warp state; `main` is absent in scenes without world time.
class WorldTime : public engine::Behaviour {
public:
    static inline engine::Ref<WorldTime> main;

    double worldTime = 0;      // seconds
    double timewarpSpeed = 1;  // current speed factor
    // True while objects near the view are simulated; false while everything moves on rails.
    Variables::Bool_Local realtimePhysics{true};

    // The engine time scale the world wants: the warp speed while physics runs, else 1.
    float TimeScale() const { return realtimePhysics.Value() ? static_cast<float>(timewarpSpeed) : 1.0f; }

protected:
    void OnCreate() override;
};

}  // namespace Tavo
