#pragma once
#include "src/stats/Branch.h"
#include "src/logs/LogId.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <map>
#include <set>
#include <string>

namespace Tavo {

// The open world's branching flight history with the logs and challenges it has achieved; `main` is
// present only while the flight scene is loaded. All three start empty and a world load replaces them.
class BranchManager : public engine::Behaviour {
public:
    static inline engine::Ref<BranchManager> main;

    std::map<int, Branch> branches;
    std::set<LogId> completeLogs;
    std::set<std::string> completeChallenges;

    // Drops the branches no live vehicle's history reaches; the flight history fills it in.
    std::function<void()> ClearBranches = [] {};

protected:
    void OnCreate() override;
};

}  // namespace Tavo
