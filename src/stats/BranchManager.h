#pragma once
#include "src/logs/LogId.h"
#include "src/stats/Branch.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <map>
#include <set>
#include <string>
#include <utility>

namespace Tavo {

// The open world's branching flight history with the logs and challenges it has achieved; `main` is
// present only while the flight scene is loaded. All three start empty and a world load replaces them.
class BranchManager : public engine::Behaviour {
public:
    static inline engine::Ref<BranchManager> main;

    std::map<int, Branch> branches;
    std::set<LogId> completeLogs;
    std::set<std::string> completeChallenges;

    // A new branch starting now; its id is one above the largest, 0 in an empty history. Ids are never
    // reused while a larger one exists.
    int CreateBranch(int parentA, int parentB);
    int CreateRoot() { return CreateBranch(-1, -1); }
    // Two branches going on from `id`; the second id is one above the first.
    std::pair<int, int> SplitBranch(int id);
    int MergeBranch(int idA, int idB) { return CreateBranch(idA, idB); }
    // Drops the branches no live vehicle's history reaches.
    void ClearBranches();

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Tavo
