// A saved branch's event records replayed into a mission log, one record per line, items split at commas.
// Each record gives one entry at most, every entry is a real kind with a reward, and the replay ends on a
// body of the loaded system.
#include "fuzz/FuzzSupport.h"
#include "tests/logs/LogWorld.h"

#include "src/logs/LogEventTracker.h"
#include "src/world_base/Planet.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

using namespace Tavo;

namespace {

std::vector<std::string> Items(std::string_view line) {
    std::vector<std::string> items;
    for (std::size_t start = 0;;) {
        const std::size_t comma = line.find(',', start);
        items.emplace_back(line.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) return items;
        start = comma + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static testing::LogWorld world;
    const std::string_view text = FuzzText(data, size);
    Branch& branch = world.branches->branches[0];
    branch = Branch{};
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        branch.logEvents.push_back(Items(text.substr(start, end - start)));
        start = end + 1;
    }

    LogEventTracker tracker;
    bool space = false, orbit = false, moonLand = false;
    tracker.RestoreFromBranch(0, space, orbit, moonLand);
    FuzzCheck(tracker.entries.size() <= branch.logEvents.size(), "one entry per record at most");
    for (const LogEventTracker::Entry& entry : tracker.entries) {
        const int type = static_cast<int>(entry.id.type);
        FuzzCheck(type > 0 && type <= static_cast<int>(LogType::CollectedRock), "a real kind of entry");
        FuzzCheck(std::isfinite(entry.reward) && entry.reward >= 0.0, "a reward in funds");
        FuzzCheck(!entry.text.empty(), "a text");
    }
    FuzzCheck(tracker.planet.Get() == &world.earth() || tracker.planet.Get() == &world.moon(),
              "the replay stays in the loaded system");

    bool again[3] = {true, true, true};
    tracker.RestoreFromBranch(0, again[0], again[1], again[2]);
    FuzzCheck(again[0] && again[1] && again[2], "a replay never clears a milestone");
    return 0;
}
