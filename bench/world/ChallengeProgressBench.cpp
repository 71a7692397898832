// Collecting the challenge progress of 50 vehicles from a history of 2,000 branches (each vehicle's lineage
// 40 branches deep, every tenth a merge with another lineage, three records per branch), beside a plain
// scan of the same records with a flat visited array and per-challenge arrays. Checked equal once.
#include "bench/world/CheckedMain.h"
#include "src/career/challenges/Challenge.h"
#include "src/career/challenges/ChallengeRecorder.h"
#include "src/career/challenges/HeightStep.h"
#include "src/career/challenges/LandmarksStep.h"

#include "src/app/Base.h"
#include "src/stats/BranchManager.h"
#include "src/app/services/WorldBaseManager.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Tavo {
namespace {

constexpr int kVehicles = 50;
constexpr int kDepth = 40;
constexpr int kChallenges = 16;

// Builds the challenges and the branch history once, for both ways to read. Branch ids run without
// gaps from 0 to 1999, which lets the plain scan use them as array indexes.
struct History {
    engine::HeadlessDriver driver;
    WorldBaseManager* world = nullptr;
    BranchManager* branches = nullptr;
    std::vector<int> leaves;

    History() {
        world = engine::SceneObject::Create("World")->AddComponent<WorldBaseManager>();
        Base::worldBase = world;
        branches = engine::SceneObject::Create("Branches")->AddComponent<BranchManager>();
        for (int c = 0; c < kChallenges; ++c) {
            auto challenge = std::make_shared<Challenge>();
            challenge->id = "Challenge_" + std::to_string(c);
            std::shared_ptr<ChallengeStep> first;
            // Odd challenges open with a landmarks step and even ones with a height step, so both
            // kinds of text merging are exercised at step 0.
            if (c % 2)
                first = std::make_shared<LandmarksStep>();
            else
                first = std::make_shared<HeightStep>();
            challenge->steps = {first, std::make_shared<HeightStep>(), std::make_shared<HeightStep>()};
            // The position in this array is the challenge index c that the plain side's arrays
            // use.
            world->challengesArray.push_back(challenge);
            world->challenges[challenge->id] = challenge;
        }
        int id = 0;
        unsigned seed = 7;
        // A generator with a set seed, so the history is the same on each run; unsigned overflow
        // simply wraps. The comma returns the second expression, a number from 0 to 999 taken
        // above the lowest eight bits.
        const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) % 1000u; };
        for (int v = 0; v < kVehicles; ++v)
            for (int d = 0; d < kDepth; ++d, ++id) {
                Branch& branch = branches->branches[id];
                // A lineage is a chain of consecutive ids. Its first branch hangs on the middle of
                // the previous vehicle's lineage: id 40 has parent 20. Vehicle 0 starts at a root,
                // marked -1.
                branch.parentA = d > 0 ? id - 1 : (v > 0 ? id - kDepth + kDepth / 2 : -1);
                // The second parent is the branch at the same depth in the previous lineage, so id
                // 49 merges with id 9. Many branches can therefore be reached by more than one
                // path.
                if (d % 10 == 9 && v > 0) branch.parentB = id - kDepth;
                for (int r = 0; r < 3; ++r) {
                    const unsigned c = next() % kChallenges, step = next() % 3;
                    std::string record = "Challenge_" + std::to_string(c) + "," + std::to_string(step);
                    // About half the records carry text, which itself contains a comma, as in
                    // "L2,L4".
                    if (next() % 2)
                        record += ",L" + std::to_string(next() % 5) + ",L" + std::to_string(next() % 5);
                    branch.challengeEvents.push_back(std::move(record));
                }
                if (d == kDepth - 1) leaves.push_back(id);
            }
    }
};

History& TheHistory() {
    static History history;
    return history;
}

// The plain way: flat arrays indexed by branch id and challenge index.
struct Flat {
    // step and text count only where has is set. A completed challenge has done set and has
    // cleared, so the two flags are not both set.
    std::vector<int> step;
    std::vector<std::optional<std::string>> text;
    std::vector<char> has, done;
};

// Walks from the leaf back to the roots with a stack and folds each branch's records, last one
// first, into the arrays.
Flat PlainCollect(const History& h, int leaf) {
    // Filled on the first call only. The keys are views into the challenges' id strings, so those
    // must stay alive and unchanged; the static History keeps them.
    static std::unordered_map<std::string_view, int> index = [&h] {
        std::unordered_map<std::string_view, int> byId;
        for (int c = 0; c < kChallenges; ++c) byId[h.world->challengesArray[c]->id] = c;
        return byId;
    }();
    Flat out{std::vector<int>(kChallenges), std::vector<std::optional<std::string>>(kChallenges),
             std::vector<char>(kChallenges), std::vector<char>(kChallenges)};
    std::vector<char> visited(h.branches->branches.size());
    std::vector<int> pending{leaf};
    while (!pending.empty()) {
        const int id = pending.back();
        pending.pop_back();
        // Ids out of range are dropped, and a branch reached again through a merge is not counted
        // twice.
        if (id < 0 || id >= int(visited.size()) || visited[id]) continue;
        visited[id] = 1;
        const Branch& branch = h.branches->branches.at(id);
        for (auto it = branch.challengeEvents.rbegin(); it != branch.challengeEvents.rend(); ++it) {
            const std::string_view line = *it;
            // For "Challenge_3,1,L2,L4" the commas are at 11 and 13, so the step is "1" and the
            // text is all that follows, "L2,L4". Without a second comma the number runs to the end
            // and text stays empty.
            const std::size_t a = line.find(','), b = line.find(',', a + 1);
            const auto found = index.find(line.substr(0, a));
            if (found == index.end()) continue;
            const int c = found->second;
            if (out.done[c]) continue;
            int step = 0;
            const std::string_view number = line.substr(a + 1, b == std::string_view::npos ? b : b - a - 1);
            std::from_chars(number.data(), number.data() + number.size(), step);
            std::optional<std::string> text;
            if (b != std::string_view::npos) text = std::string(line.substr(b + 1));
            const Challenge& challenge = *h.world->challengesArray[c];
            // Step 2 is the last. A record of it without text means the challenge is complete;
            // with text it is still progress.
            if (step < 2 || text) {
                // The highest step seen wins and a lower one is ignored. Two records of the same
                // step are merged, but if either has no text the result has none.
                if (!out.has[c] || out.step[c] < step) {
                    out.has[c] = 1, out.step[c] = step, out.text[c] = text;
                } else if (out.step[c] == step) {
                    out.text[c] = out.text[c] && text
                                      ? challenge.steps[step]->MergeProgress(out.text[c], text)
                                      : std::nullopt;
                }
            } else {
                // Completion discards progress gathered so far, and the test of done above skips
                // the records that follow.
                out.done[c] = 1, out.has[c] = 0;
            }
        }
        // parentB is pushed first so that parentA is popped first: the vehicle's own line is
        // followed before the one merged into it.
        if (branch.parentB != -1) pending.push_back(branch.parentB);
        if (branch.parentA != -1) pending.push_back(branch.parentA);
    }
    return out;
}

// Compares all 16 challenges for each of the 50 leaves: whether there is progress, its step and
// text, and whether it is completed.
void Check() {
    const History& h = TheHistory();
    for (int leaf : h.leaves) {
        const auto [progress, completed] = ChallengeRecorder::CollectChallengeProgress(leaf);
        const Flat flat = PlainCollect(h, leaf);
        for (int c = 0; c < kChallenges; ++c) {
            const auto& challenge = h.world->challengesArray[c];
            const auto entry = progress.find(challenge);
            const bool same = (entry != progress.end()) == bool(flat.has[c]) &&
                              (entry == progress.end() ||
                               (entry->second.step == flat.step[c] && entry->second.text == flat.text[c])) &&
                              (std::find(completed.begin(), completed.end(), challenge) != completed.end()) ==
                                  bool(flat.done[c]);
            if (!same) {
                std::fprintf(stderr, "branch %d, challenge %d: the two ways differ\n", leaf, c);
                std::exit(1);
            }
        }
    }
}

// One iteration covers all 50 leaves, here and in the plain scan, so the times compare directly.
void GameCollect(benchmark::State& state) {
    const History& h = TheHistory();
    for (auto _ : state)
        for (int leaf : h.leaves) benchmark::DoNotOptimize(ChallengeRecorder::CollectChallengeProgress(leaf));
}

// The result arrays and the visited array are allocated anew for each leaf, and that is part of
// the time.
void PlainScan(benchmark::State& state) {
    const History& h = TheHistory();
    for (auto _ : state)
        for (int leaf : h.leaves) benchmark::DoNotOptimize(PlainCollect(h, leaf));
}

BENCHMARK(GameCollect);
BENCHMARK(PlainScan);

}  // namespace
}  // namespace Tavo

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, Tavo::Check);
}
