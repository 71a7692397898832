#pragma once
#include "src/career/challenges/ChallengeStep.h"

#include <memory>
#include <vector>

namespace Tavo {

// Every one of `steps`, in any order and on their own planets. The progress text holds one character per
// sub-step: "1" done, "0" open.
class MultiStep : public ChallengeStep {
public:
    std::vector<std::shared_ptr<ChallengeStep>> steps;

    bool IsCompleted(const Location& location, const StatsRecorder& recorder,
                     std::optional<std::string>& progress) const override;
    // The sub-steps done in either.
    std::optional<std::string> MergeProgress(const std::optional<std::string>& a,
                                             const std::optional<std::string>& b) const override;

private:
    // A saved text of another length is padded with "0" or cut, so it can be indexed by sub-step.
    void Fit(std::string& progress) const;
};

}  // namespace Tavo
