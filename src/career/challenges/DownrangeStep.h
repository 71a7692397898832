#pragma once
#include "src/career/challenges/ChallengeStep.h"

namespace Tavo {

// Landed farther than `distance` along the surface from the space centre's angle, on whatever planet.
class DownrangeStep : public ChallengeStep {
public:
    int distance = 0;  // m

    bool IsCompleted(const Location& location, const StatsRecorder& recorder,
                     std::optional<std::string>& progress) const override;
    // Along the surface of the location's planet from the space centre's angle, the shorter way round.
    static double SurfaceDistance(const Location& location);
};

}  // namespace Tavo
