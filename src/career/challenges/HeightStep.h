#pragma once
#include "src/career/challenges/ChallengeStep.h"

namespace Tavo {

// Higher than `height` above the radius of whatever planet; with `checkSpeed` also faster than 20 m/s, so a
// rocket standing on a mountain does not count.
class HeightStep : public ChallengeStep {
public:
    int height = 0;  // m
    bool checkSpeed = false;

    bool IsCompleted(const Location& location, const StatsRecorder& recorder,
                     std::optional<std::string>& progress) const override;
};

}  // namespace Tavo
