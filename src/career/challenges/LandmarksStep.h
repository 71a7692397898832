#pragma once
#include "src/career/challenges/ChallengeStep.h"

namespace Tavo {

// Landed in `count` different landmarks of the step's planet. The progress text lists the landmarks
// visited, separated by ",".
class LandmarksStep : public ChallengeStep {
public:
    int count = 0;

    bool IsCompleted(const Location& location, const StatsRecorder& recorder,
                     std::optional<std::string>& progress) const override;
    // The longer list wins, b on equal length.
    std::optional<std::string> MergeProgress(const std::optional<std::string>& a,
                                             const std::optional<std::string>& b) const override;
};

}  // namespace Tavo
