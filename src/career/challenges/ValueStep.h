#pragma once
#include "src/career/challenges/ChallengeStep.h"

namespace Tavo {

// A crash faster than `impactSpeed`; never met by sampling, only when the recorder reports the crash.
class ValueStep : public ChallengeStep {
public:
    int impactSpeed = 0;  // m/s

    bool IsCompleted(const Location& location, const StatsRecorder& recorder,
                     std::optional<std::string>& progress) const override;
};

}  // namespace Tavo
