/*
 * Collects the names of landmarks the vehicle has landed at in a comma-separated progress text,
 * and is met once enough different ones are listed. IsCompleted adds at most one name per call to
 * the caller's text, which has to be passed back in next time; MergeProgress settles the text when
 * two histories join.
 */
#include "src/career/challenges/LandmarksStep.h"

#include "src/world/Location.h"
#include "src/world_base/Landmark.h"
#include "src/world_base/Planet.h"

#include "src/foundation/util/MathUtility.h"

#include "src/stats/StatsRecorder.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace Tavo {

namespace {

// The names are views into `list`, so they go stale once the text is appended to; the final count
// therefore splits it again.
std::vector<std::string_view> Names(std::string_view list) {
    std::vector<std::string_view> names;
    if (list.empty()) return names;  // an empty text lists nobody, not one unnamed landmark
    for (std::size_t start = 0;;) {
        const std::size_t comma = list.find(',', start);
        names.push_back(list.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) return names;
        start = comma + 1;
    }
}

}  // namespace

bool LandmarksStep::IsCompleted(const Location& location, const StatsRecorder& recorder,
                                std::optional<std::string>& progress) const {
    if (location.planet != planet || !recorder.tracker.landed) return false;
    const double angle = location.position.AngleDegrees();
    // A NaN offset would fail the > test below and so count as being at the landmark.
    if (!std::isfinite(angle)) return false;
    for (const engine::Ref<Landmark>& landmark : planet->landmarks) {
        if (!landmark) continue;
        const LandmarkData& data = landmark->data;
        // By the width's size: a region given the other way round has a negative width.
        const double off = std::abs(MathUtility::NormalizeAngle180(data.Center() - angle));
        // A region 10 degrees wide reaches 5 to each side, and the tolerance stretches that to
        // 5.5.
        if (off / (std::abs(data.AngularWidth()) * 0.5) > 1.1) continue;
        if (!progress) progress.emplace();
        const std::vector<std::string_view> names = Names(*progress);
        if (std::find(names.begin(), names.end(), data.name) == names.end()) {
            if (!progress->empty()) *progress += ',';
            *progress += data.name;
        }
        break;
    }
    // Without a text the step is not met, even for a count of 0; the clamp keeps a negative count
    // from turning into a huge unsigned one.
    return progress && Names(*progress).size() >= static_cast<std::size_t>(std::max(count, 0));
}

std::optional<std::string> LandmarksStep::MergeProgress(const std::optional<std::string>& a,
                                                        const std::optional<std::string>& b) const {
    if (!a) return b ? b : std::string();
    if (!b) return a;
    return a->size() > b->size() ? a : b;
}

}  // namespace Tavo
