#pragma once
#include "src/career/challenges/ChallengeStep.h"

namespace Tavo {

// Landed and at rest (below 0.1 m/s) on the step's planet.
class LandStep : public ChallengeStep {
public:
    bool IsCompleted(const Location& location, const StatsRecorder& recorder,
                     std::optional<std::string>& progress) const override;
};

}  // namespace Tavo
