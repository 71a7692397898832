/*
 * Keeps the branches of the flight history as a graph in which each branch names up to two parents
 * by number. Splits and merges add entries stamped with the world time, and ClearBranches removes
 * those that no present vehicle or astronaut descends from. It works like a mark-and-sweep:
 * collect the live branches, mark them and their ancestors, then erase the rest.
 */
#include "src/stats/BranchManager.h"

#include "src/stats/StatsRecorder.h"

#include "src/app/services/GameManager.h"
#include "src/app/services/WorldTime.h"
#include "src/world/Rocket.h"
#include "src/world/scene/eva/Astronaut_EVA.h"
#include "src/world/scene/eva/EvaManager.h"

#include <limits>
#include <unordered_set>
#include <vector>

namespace Tavo {

void BranchManager::OnCreate() {
    main = this;
}

void BranchManager::OnDestroy() {
    if (main.Get() == this) main = nullptr;
}

int BranchManager::CreateBranch(int parentA, int parentB) {
    int id = branches.empty() ? 0 : branches.rbegin()->first + 1;
    // A save can hold any number: past the largest int, take the lowest free one.
    if (!branches.empty() && branches.rbegin()->first == std::numeric_limits<int>::max())
        for (id = 0; branches.contains(id);) ++id;
    Branch& branch = branches[id];
    branch.parentA = parentA;
    branch.parentB = parentB;
    const WorldTime* time = WorldTime::main.Get();
    branch.startTime = time ? time->worldTime : 0.0;
    return id;
}

// Both new branches name `id` as their only parent. The old branch stays in the map as their
// shared history, and the caller hands out the two numbers.
std::pair<int, int> BranchManager::SplitBranch(int id) {
    const int a = CreateBranch(id, -1);
    const int b = CreateBranch(id, -1);
    return {a, b};
}

void BranchManager::ClearBranches() {
    std::vector<int> live;
    if (const GameManager* game = GameManager::main.Get())
        for (const engine::Ref<Rocket>& rocket : game->rockets)
            if (rocket && rocket->stats) live.push_back(rocket->stats->branch);
    if (const World::EvaManager* eva = World::EvaManager::main.Get())
        for (const engine::Ref<World::Astronaut_EVA>& astronaut : eva->eva)
            if (astronaut && astronaut->stats) live.push_back(astronaut->stats->branch);

    // Every ancestor of a live branch stays; a walk ends at a branch already marked, so cycles end too.
    std::unordered_set<int> marked;
    std::vector<int> pending(live.rbegin(), live.rend());
    while (!pending.empty()) {
        int id = pending.back();
        pending.pop_back();
        while (id != -1) {
            const auto found = branches.find(id);
            if (found == branches.end() || !marked.insert(id).second) break;
            // One parent waits in `pending` while the walk follows the other, so a long history
            // needs no recursion. For a merge 7 of 5 and 6, 5 is queued and the walk goes on to 6.
            if (found->second.parentA != -1) pending.push_back(found->second.parentA);
            id = found->second.parentB;
        }
    }
    // Erasing waits until the marking is complete, as the walk reads parents from the same map.
    // With nothing live, no branch is left.
    std::erase_if(branches, [&marked](const auto& entry) { return !marked.contains(entry.first); });
}

}  // namespace Tavo
