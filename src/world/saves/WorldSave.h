#pragma once
#include "src/world/saves/RocketSave.h"
#include "src/world/saves/SaveFolder.h"
#include "src/world/saves/WorldState.h"

#include "src/app/services/Astronauts.h"
#include "src/stats/Branch.h"
#include "src/app/services/CareerState.h"
#include "src/logs/LogId.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Tavo {

class FolderPath;
class MsgLogger;

// One save folder of a world in memory (its "Persistent" save, the revert-to-launch save, a quicksave or a
// backup): each member is its own JSON file. Saving and loading are static and safe on saving workers.
struct WorldSave {
    static constexpr std::string_view kVersionFile = "Version.txt";
    static constexpr std::string_view kStateFile = "WorldState.txt";
    static constexpr std::string_view kRocketsFile = "Rockets.txt";
    static constexpr std::string_view kBranchesFile = "Branches.txt";
    static constexpr std::string_view kAchievementsFile = "Achievements.txt";
    static constexpr std::string_view kChallengesFile = "Challenges.txt";
    static constexpr std::string_view kCareerFile = "CareerState.txt";
    static constexpr std::string_view kAstronautsFile = "Astronauts.txt";

    std::string version;  // the app version that wrote it
    // Never null. Shared with the scene's career manager; copies made for the cache get their own.
    std::shared_ptr<CareerState> career = std::make_shared<CareerState>();
    WorldState state;
    Astronauts astronauts;
    // Null when the save was read without them. The rocket list is shared between copies.
    std::shared_ptr<std::vector<RocketSave>> rockets;
    std::optional<std::map<int, Branch>> branches;
    std::set<LogId> completeLogs;
    std::set<std::string> completeChallenges;
    // Files of the folder that were there but did not read when this save was loaded. Saving over the
    // folder keeps them as they are instead of writing this save's defaults over the player's data.
    std::vector<std::string> unreadableFiles;

    // Whether a write also puts its career state and astronauts into the saving cache's copy. Queued writes
    // of a copy already published leave it: finishing late, they would replace a newer record there.
    enum class CacheCopy { Update, Leave };

    // Replaces the folder whole (SaveFolder). Without `saveRocketsAndBranches` the folder keeps its rockets
    // and branches, or gets an empty rocket list when it had none. The career state is written for career
    // worlds, the astronauts only when astronauts are on; both also go into the saving cache's copy unless
    // `cache` says to leave it. File-system failures reach the caller, with the old save still in place.
    static void Save(const FolderPath& folder, bool saveRocketsAndBranches, const WorldSave& save,
                     bool isCareer, CacheCopy cache = CacheCopy::Update);
    static void Save(const FolderPath& folder, bool saveRocketsAndBranches, const WorldSave& save,
                     bool isCareer, const SaveFolder::Operations& operations,
                     CacheCopy cache = CacheCopy::Update);

    // False, with "Load_Failed" logged and no save, when rockets are asked for and "Rockets.txt" is
    // missing or does not read. Otherwise true: every other file falls back to its default, and those
    // present but unreadable are named in `unreadableFiles`.
    static bool TryLoad(const FolderPath& folder, bool loadRocketsAndBranches, MsgLogger& log,
                        std::optional<WorldSave>& save);
    // "WorldState.txt" of the folder, or the default state.
    static WorldState LoadWorldState(const FolderPath& folder);
    static WorldSave CreateNew(std::string version);

    // The career and astronaut writers of the career and astronaut code: one file into the folder (the
    // open world's persistent one), and into the saving cache's copy.
    static void SaveCareerState(const FolderPath& folder, const CareerState& career);
    static void SaveAstronauts(const FolderPath& folder, const Astronauts& astronauts,
                               CacheCopy cache = CacheCopy::Update);
};

}  // namespace Tavo
