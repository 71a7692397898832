#pragma once
#include "src/career/challenges/ChallengeStep.h"
#include "src/stats/State_Orbit.h"

namespace Tavo {

// In exactly the `orbit` state around the step's planet.
class OrbitStep : public ChallengeStep {
public:
    State_Orbit orbit = State_Orbit::Low;

    bool IsCompleted(const Location& location, const StatsRecorder& recorder,
                     std::optional<std::string>& progress) const override;
};

}  // namespace Tavo
