/*
 * Runs a list of sub-steps as one step and records each finished one in a text of flags, so they
 * may be met at different times.
 */
#include "src/career/challenges/MultiStep.h"

#include <algorithm>

namespace Tavo {

void MultiStep::Fit(std::string& progress) const {
    progress.resize(steps.size(), '0');
}

bool MultiStep::IsCompleted(const Location& location, const StatsRecorder& recorder,
                            std::optional<std::string>& progress) const {
    if (progress) Fit(*progress);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // A sub-step marked done is not asked again, so it stays done after its condition ends.
        if (progress && (*progress)[i] == '1') continue;
        if (!steps[i]) continue;
        std::optional<std::string> own = std::string();
        if (!steps[i]->IsCompleted(location, recorder, own)) continue;
        if (!progress) progress = std::string(steps.size(), '0');
        (*progress)[i] = '1';
    }
    return progress && std::find(progress->begin(), progress->end(), '0') == progress->end();
}

std::optional<std::string> MultiStep::MergeProgress(const std::optional<std::string>& a,
                                                    const std::optional<std::string>& b) const {
    if (!a) return b ? b : std::string();
    if (!b) return a;
    std::string merged = *a;
    Fit(merged);
    // With three steps, "10" is fitted to "100" and merged with "011" gives "111"; b may be
    // shorter.
    for (std::size_t i = 0; i < merged.size() && i < b->size(); ++i)
        if ((*b)[i] == '1') merged[i] = '1';
    return merged;
}

}  // namespace Tavo
