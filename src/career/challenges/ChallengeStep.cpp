/*
 * Gives joined histories no partial text by default, so a step that writes one has to override
 * this.
 */
#include "src/career/challenges/ChallengeStep.h"

namespace Tavo {

std::optional<std::string> ChallengeStep::MergeProgress(const std::optional<std::string>& /*a*/,
                                                        const std::optional<std::string>& /*b*/) const {
    return std::nullopt;
}

}  // namespace Tavo
