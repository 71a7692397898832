#pragma once
#include "engine/core/Ref.h"

#include <optional>
#include <string>

namespace Tavo {

class Location;
class Planet;
class StatsRecorder;

// One step of a challenge, met in order. `progress` is the step's own partial text, kept by the challenge
// between calls; it is absent until the step writes one.
class ChallengeStep {
public:
    engine::Ref<Planet> planet;  // none: any planet

    virtual ~ChallengeStep() = default;

    virtual bool IsCompleted(const Location& location, const StatsRecorder& recorder,
                             std::optional<std::string>& progress) const = 0;
    // The progress of two joining histories; steps without progress texts have none.
    virtual std::optional<std::string> MergeProgress(const std::optional<std::string>& a,
                                                     const std::optional<std::string>& b) const;

    bool IsOnPlanet(const engine::Ref<Planet>& p) const { return !planet || planet == p; }
};

}  // namespace Tavo
