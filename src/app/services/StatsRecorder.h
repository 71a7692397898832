#pragma once
#include "engine/core/Behaviour.h"

namespace Tavo {

// A rocket's flight recorder (one per rocket). This class records nothing; the flight history derives
// from it.
class StatsRecorder : public engine::Behaviour {
public:
    // A crash at `speed` (m/s).
    virtual void OnCrash(float /*speed*/) {}
};

}  // namespace Tavo
