// Flight-history branches read back from a save: "#a b" opens the next branch (numbered from 0) with those
// parents, every other line is one event record with its items separated by commas. A vehicle is loaded on
// the last branch and then samples, crashes, splits and asks whether it has flown; the open records it
// restored must be stored records of their kind, and every walk must end.
#include "fuzz/FuzzSupport.h"

#include "src/stats/BranchManager.h"
#include "src/stats/StatsRecorder.h"
#include "src/world/Location.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

using namespace Tavo;

namespace {

struct World {
    engine::HeadlessDriver driver;
    BranchManager* branches = nullptr;
    StatsRecorder* recorder = nullptr;
    StatsRecorder* piece = nullptr;

    World() {
        branches = engine::SceneObject::Create("Branches")->AddComponent<BranchManager>();
        recorder = engine::SceneObject::Create("Vehicle")->AddComponent<StatsRecorder>();
        piece = engine::SceneObject::Create("Piece")->AddComponent<StatsRecorder>();
    }
};

int Number(std::string_view text) {
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? value : -1;
}

std::vector<std::string> Items(std::string_view line) {
    std::vector<std::string> items;
    for (std::size_t start = 0; start <= line.size();) {
        const std::size_t end = std::min(line.find(',', start), line.size());
        items.emplace_back(line.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

void CheckOpen(const std::optional<StatsTracker::EventRef>& open, EventType kind) {
    if (!open) return;
    const StatsTracker::Record* record = open->Get();
    FuzzCheck(record && !record->empty() && (*record)[0] == EventTypeName(kind), "an open record is stored");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    const std::string_view text = FuzzText(data, size);
    world.branches->branches.clear();
    int last = -1;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line[0] == '#') {
            const std::size_t space = line.find(' ');
            Branch& branch = world.branches->branches[++last];
            branch.parentA = Number(line.substr(1, space == std::string_view::npos ? line.npos : space - 1));
            branch.parentB = space == std::string_view::npos ? -1 : Number(line.substr(space + 1));
        } else if (last >= 0) {
            world.branches->branches[last].logEvents.push_back(Items(line));
        }
    }

    world.recorder->Load(last);
    CheckOpen(world.recorder->tracker.reentryEvent, EventType::Reentry);
    CheckOpen(world.recorder->tracker.crashEvent, EventType::Crash);
    world.recorder->OnCrash(50.0f);
    CheckOpen(world.recorder->tracker.crashEvent, EventType::Crash);
    world.recorder->HasFlown();
    world.piece->Load(-1);
    StatsRecorder::OnSplit(*world.recorder, *world.piece);
    StatsRecorder::OnMerge(*world.recorder, *world.piece);
    world.recorder->HasFlown();
    world.branches->ClearBranches();
    return 0;
}
