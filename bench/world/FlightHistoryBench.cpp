// The flight history's two walks. Clearing a history of 2,000 branches for 50 live rockets (lineages 32
// deep, each with 8 lost debris branches off it, every fourth lineage joined to the one before by a
// merge), beside a plain marking with a flat visited array. And HasFlown down 1,000 branches with the
// take-off in the newest (as the recover button asks every frame), beside a plain walk and scan. Each pair
// is checked equal once before timing.
#include "bench/world/CheckedMain.h"

#include "src/app/services/GameManager.h"
#include "src/stats/BranchManager.h"
#include "src/stats/StatsRecorder.h"
#include "src/world/Rocket.h"

#include "engine/core/SceneObject.h"
#include "engine/testing/HeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace Tavo {
namespace {

// Runs each of the game's walks against a plain reference over the same prepared data. World keeps
// two untouched originals: `full` is copied into the history before every clearing, since clearing
// erases from it, and `lineage` is put there for the take-off search. TheWorld builds the scene on
// first use and shares it between the check and the four benchmarks, so code that needs certain
// branches in the history has to assign them first.
constexpr int kVehicles = 50;
constexpr int kDepth = 32;
constexpr int kDebrisPerLineage = 8;
constexpr int kLineage = 1000;

class BenchGameManager final : public GameManager {
public:
    void ExitToMainMenu() override {}
};

// The driver is the first member, so it exists before the constructor body creates scene objects
// and is destroyed after the other members.
struct World {
    engine::HeadlessDriver driver;
    BranchManager* history = nullptr;
    std::map<int, Branch> full;  // the history before clearing
    std::vector<int> live;
    StatsRecorder* deep = nullptr;  // on the newest of a 1,000-branch lineage

    World() {
        engine::SceneObject* managers = engine::SceneObject::Create("Managers");
        history = managers->AddComponent<BranchManager>();
        auto* game = managers->AddComponent<BenchGameManager>();
        const std::vector<std::string> record{"Orbit", "1", "Sub"};
        int id = 0;
        // Each lineage takes 40 ids in a row, 32 for its trunk and 8 for debris, so lineage v
        // starts at 40 * v. Lineage 0 has its trunk at 0, 1, 3, 4, 5, 6, 8 and on to 39, with
        // debris at 2, 7 and so on.
        for (int v = 0; v < kVehicles; ++v) {
            int previous = -1;
            for (int d = 0; d < kDepth; ++d) {
                Branch& branch = full[id];
                branch.parentA = previous;
                // Lineage 3 starts at id 120, so its second parent is 120 - 32 - 8 = 80, the first
                // branch of lineage 2. That branch is also an ancestor of lineage 2's own rocket,
                // so the merge adds a second path to it but no extra survivor.
                if (d == 0 && v % 4 == 3) branch.parentB = id - kDepth - kDebrisPerLineage;
                branch.logEvents = {record, record, record};
                previous = id++;
                if (d % 4 == 1) {
                    full[id].parentA = previous;  // debris split off here and lost
                    full[id].logEvents = {record};
                    ++id;
                }
            }
            // Debris never becomes `previous`, so no live id leads to it and clearing has to drop
            // it.
            live.push_back(previous);
        }
        for (int v : live) {
            engine::SceneObject* object = engine::SceneObject::Create("Rocket");
            auto* rocket = object->AddComponent<Rocket>();
            rocket->stats = object->AddComponent<StatsRecorder>();
            // ClearBranches takes no list of ids, unlike PlainClear, so the same live ids are also
            // set on rockets in the scene.
            rocket->stats->branch = v;
            game->rockets.emplace_back(rocket);
        }

        int previous = -1;
        // `id` carries on from 2000, so these branches share no key with `full`.
        for (int d = 0; d < kLineage; ++d, ++id) {
            Branch& branch = lineage[id];
            branch.parentA = previous;
            // Only the last branch gets "False" in the third field, the value PlainHasFlown looks
            // for; the 999 older ones hold near misses.
            branch.logEvents = {record, record, {"Landed", "1", d + 1 == kLineage ? "False" : "True", "90"}};
            previous = id;
        }
        deep = engine::SceneObject::Create("Deep")->AddComponent<StatsRecorder>();
        deep->branch = previous;
    }
    std::map<int, Branch> lineage;
};

World& TheWorld() {
    static World world;
    return world;
}

void PlainClear(std::map<int, Branch>& branches, const std::vector<int>& live) {
    // Ids index the visited array directly, so it needs the highest key plus one, not the number
    // of entries.
    const int size = branches.empty() ? 0 : branches.rbegin()->first + 1;
    std::vector<char> marked(static_cast<std::size_t>(size), 0);
    std::vector<int> pending(live.begin(), live.end());
    while (!pending.empty()) {
        const int id = pending.back();
        pending.pop_back();
        // The range test drops the -1 that ends a lineage, and the visited test stops a branch
        // reached through a merge from being walked twice.
        if (id < 0 || id >= size || marked[id]) continue;
        const auto found = branches.find(id);
        if (found == branches.end()) continue;
        marked[id] = 1;
        pending.push_back(found->second.parentA);
        pending.push_back(found->second.parentB);
    }
    std::erase_if(branches, [&marked](const auto& entry) { return !marked[entry.first]; });
}

bool PlainHasFlown(const std::map<int, Branch>& branches, int id) {
    std::vector<const Branch*> chain;
    // The walk may collect one branch more than 1000, which is how a chain that is too long shows
    // itself below. The bench's lineage has exactly 1000 and passes.
    while (id != -1 && chain.size() <= 1000) {
        const auto found = branches.find(id);
        if (found == branches.end()) break;
        chain.push_back(&found->second);
        id = found->second.parentA;
    }
    if (chain.size() > 1000) return false;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const std::vector<std::string>& record : (*it)->logEvents)
            if (record.size() > 2 && record[0] == "Landed" && record[2] == "False") return true;
    return false;
}

void Check() {
    World& w = TheWorld();
    w.history->branches = w.full;
    w.history->ClearBranches();
    std::map<int, Branch> plain = w.full;
    PlainClear(plain, w.live);
    std::vector<int> ours, theirs;
    for (const auto& [id, branch] : w.history->branches) ours.push_back(id);
    for (const auto& [id, branch] : plain) theirs.push_back(id);
    // The fixed count of 50 * 32 = 1600 also catches both ways being wrong alike, for instance by
    // keeping debris.
    if (ours != theirs || ours.size() != static_cast<std::size_t>(kVehicles * kDepth)) {
        std::fprintf(stderr, "ClearBranches: the two ways differ (%zu, %zu kept)\n", ours.size(),
                     theirs.size());
        std::exit(1);
    }
    w.history->branches = w.lineage;
    // Both must answer true, so agreeing on false fails too.
    if (!w.deep->HasFlown() || !PlainHasFlown(w.lineage, w.deep->branch)) {
        std::fprintf(stderr, "HasFlown: the two ways differ\n");
        std::exit(1);
    }
}

void GameClearBranches(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state) {
        state.PauseTiming();
        // Without a fresh copy, later iterations would find the debris already gone. The copy is
        // made with the clock stopped.
        w.history->branches = w.full;
        state.ResumeTiming();
        w.history->ClearBranches();
        benchmark::DoNotOptimize(w.history->branches.size());
    }
}

void PlainClearBranches(benchmark::State& state) {
    World& w = TheWorld();
    std::map<int, Branch> branches;
    for (auto _ : state) {
        state.PauseTiming();
        branches = w.full;
        state.ResumeTiming();
        PlainClear(branches, w.live);
        benchmark::DoNotOptimize(branches.size());
    }
}

void GameHasFlown(benchmark::State& state) {
    World& w = TheWorld();
    // The clearing benchmark leaves its own branches in the history, so the lineage is put back
    // here.
    w.history->branches = w.lineage;
    for (auto _ : state) benchmark::DoNotOptimize(w.deep->HasFlown());
}

void PlainHasFlownWalk(benchmark::State& state) {
    World& w = TheWorld();
    for (auto _ : state) benchmark::DoNotOptimize(PlainHasFlown(w.lineage, w.deep->branch));
}

BENCHMARK(GameClearBranches);
BENCHMARK(PlainClearBranches);
BENCHMARK(GameHasFlown);
BENCHMARK(PlainHasFlownWalk);

}  // namespace
}  // namespace Tavo

int main(int argc, char** argv) {
    return Tavo::RunCheckedBenchmarks(argc, argv, Tavo::Check);
}
