// Challenge records read back from a saved branch, one per line, in a branch that is its own parent. What
// is collected must name real steps, and the restored progress must evaluate without fault.
#include "fuzz/FuzzSupport.h"

#include "src/career/challenges/Challenge.h"
#include "src/career/challenges/ChallengeRecorder.h"
#include "src/career/challenges/HeightStep.h"
#include "src/career/challenges/LandStep.h"
#include "src/career/challenges/LandmarksStep.h"
#include "src/career/challenges/MultiStep.h"
#include "src/world/Location.h"

#include "src/app/Base.h"
#include "src/stats/BranchManager.h"
#include "src/stats/StatsRecorder.h"
#include "src/app/services/WorldBaseManager.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Tavo;

namespace {

// Takes both arguments by value and moves them in, so the challenge shares ownership of its steps
// with whoever else holds them.
std::shared_ptr<Challenge> Make(std::string id, std::vector<std::shared_ptr<ChallengeStep>> steps) {
    auto challenge = std::make_shared<Challenge>();
    challenge->id = std::move(id);
    challenge->steps = std::move(steps);
    return challenge;
}

// Built once and reused for every input. The driver is the first member, so it exists before the
// constructor body creates scene objects.
struct World {
    engine::HeadlessDriver driver;
    BranchManager* branches = nullptr;
    StatsRecorder* recorder = nullptr;

    World() {
        auto* world = engine::SceneObject::Create("World")->AddComponent<WorldBaseManager>();
        Base::worldBase = world;
        branches = engine::SceneObject::Create("Branches")->AddComponent<BranchManager>();
        recorder = engine::SceneObject::Create("Vehicle")->AddComponent<StatsRecorder>();
        // The same index as the branch that each input fills.
        recorder->branch = 0;
        recorder->tracker.landed = true;
        // Three sub-steps, which the check on the tour's text at the end of the target relies on:
        // change the two together.
        auto tour = std::make_shared<MultiStep>();
        tour->steps = {std::make_shared<LandStep>(), std::make_shared<LandStep>(),
                       std::make_shared<LandStep>()};
        auto landmarks = std::make_shared<LandmarksStep>();
        landmarks->count = 3;
        auto height = std::make_shared<HeightStep>();
        height->height = 10000;
        world->challengesArray = {Make("Mars_Tour", {tour, std::make_shared<LandStep>()}),
                                  Make("Moon_Tour", {landmarks, std::make_shared<LandStep>()}),
                                  Make("Reach_10km", {height})};
        // The array and the map by id share the same challenge objects.
        for (const auto& challenge : world->challengesArray) world->challenges[challenge->id] = challenge;
    }
};

}  // namespace

// Fills branch 0 from the input, collects progress from it, checks the result, then hands it to a
// recorder and evaluates once.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    const std::string_view text = FuzzText(data, size);
    Branch& branch = world.branches->branches[0];
    // The world outlives the input, so the records of the previous one are dropped here. With the
    // branch as its own parent, a collector that followed parents without a stop would never
    // return.
    branch = Branch{0, 0, 0.0, {}, {}, {}};
    // The bound is inclusive, so empty text gives one empty record and "a" followed by a newline
    // gives "a" and an empty one. At the last line the end is clamped to the size, and start then
    // passes it and ends the loop.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        branch.challengeEvents.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }

    auto [progress, completed] = ChallengeRecorder::CollectChallengeProgress(0);
    for (const auto& [challenge, entry] : progress) {
        const int last = static_cast<int>(challenge->steps.size()) - 1;
        FuzzCheck(entry.step >= 0 && entry.step <= last, "a collected step exists");
        // With two steps last is 1: step 0 may come with or without text, step 1 only with text. A
        // challenge of one step has last = 0, so its progress must carry text.
        FuzzCheck(entry.text || entry.step < last, "the last step done is a completion, not progress");
        FuzzCheck(std::find(completed.begin(), completed.end(), challenge) == completed.end(),
                  "a completed challenge has no progress");
    }
    // Duplicate records in the input must not list a challenge twice.
    for (std::size_t i = 0; i < completed.size(); ++i)
        FuzzCheck(std::count(completed.begin(), completed.end(), completed[i]) == 1, "completed once");

    // Both collections are moved away here, so every check on them has to come before this.
    ChallengeRecorder recorder(std::move(progress), std::move(completed), world.recorder);
    recorder.Evaluate(Location(nullptr, Double2(0.0, 1.0), Double2()));
    // Looks at the tour only while its first step is active and has text; an input that restores
    // no such progress passes unchecked.
    for (const ChallengeRecorder::Active& item : recorder.active)
        if (item.challenge->id == "Mars_Tour" && item.entry.step == 0 && item.entry.text)
            FuzzCheck(item.entry.text->size() == 3, "a tour's text has one mark per sub-step");
    return 0;
}
