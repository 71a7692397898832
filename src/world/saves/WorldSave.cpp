/*
 * Writes a world's save folder as a set of JSON files, reads it back, and mirrors career and
 * astronaut data into the saving cache. The functions that touch the disk hold one mutex while
 * they recover and use the folder; cache updates wait until that lock is released. A load records
 * damaged files in the save it returns, and a later save of that object leaves them out of the
 * files it writes. Only an absent or unreadable rocket list makes a load return false.
 */
#include "src/world/saves/WorldSave.h"

#include "src/world/saves/SavingCache.h"
#include "src/world/scene/BuildFeatureFlags.h"

#include "src/app/AppVersion.h"
#include "src/foundation/io/FolderPath.h"
#include "src/foundation/io/JsonFiles.h"
#include "src/foundation/logging/MsgLogger.h"
#include "src/translations/TranslationState.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <mutex>

namespace Tavo {
namespace {

// One save folder is replaced, recovered or read at a time, so a read never sees another thread's replace
// half-way and two writers never share a staging folder.
std::mutex& FolderMutex() {
    // std::mutex is not recursive, so code that holds it must not call another function here that
    // locks, such as TryLoad from inside Save.
    static std::mutex mutex;
    return mutex;
}

// A std::exception from recovery costs a warning and reading goes on with what is on disk. Save
// calls SaveFolder::Recover directly instead, so there the same failure reaches the caller.
void RecoverForRead(const FolderPath& folder) {
    try {
        SaveFolder::Recover(folder.ToString(), SaveFolder::FileSystem());
    } catch (const std::exception& e) {
        engine::Log::Warning("Can't tidy the save folder " + folder.ToString() + ": " + e.what());
    }
}

// Looks at the directory entry itself, so a link whose target is gone still counts as present. A
// failed lookup fills the error code instead of throwing and counts as absent.
bool Exists(const FilePath& file) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(file.ToString(), error));
}

// Reads one file of the save; a file that is there but doesn't read is noted as unreadable.
template <class T>
bool ReadFile(const FolderPath& folder, std::string_view name, T& out, std::vector<std::string>& unreadable) {
    const FilePath file = folder.GetFile(name);
    if (JsonFiles::TryLoad(file, out)) return true;
    if (Exists(file)) unreadable.emplace_back(name);
    return false;
}

void UpdateCache(std::function<void(WorldSave&)> action) {
    if (SavingCache* cache = SavingCache::main.Get()) cache->UpdateWorldPersistent(std::move(action));
}

}  // namespace

void WorldSave::Save(const FolderPath& folder, bool saveRocketsAndBranches, const WorldSave& save,
                     bool isCareer, CacheCopy cache) {
    Save(folder, saveRocketsAndBranches, save, isCareer, SaveFolder::FileSystem(), cache);
}

void WorldSave::Save(const FolderPath& folder, bool saveRocketsAndBranches, const WorldSave& save,
                     bool isCareer, const SaveFolder::Operations& operations, CacheCopy cache) {
    // Every text is made before the disk is touched.
    SaveFolder::Files files;
    files.emplace_back(kVersionFile, JsonFiles::ToJson(save.version));
    files.emplace_back(kStateFile, JsonFiles::ToJson(save.state));
    // A save loaded without rockets holds null here, which is written as an empty list with empty
    // branches. Pass true only for a save that really carries them.
    if (saveRocketsAndBranches) {
        files.emplace_back(kRocketsFile, save.rockets ? JsonFiles::ToJson(*save.rockets) : "[]");
        files.emplace_back(kBranchesFile, JsonFiles::ToJson(save.branches.value_or(std::map<int, Branch>{})));
    }
    files.emplace_back(kAchievementsFile, JsonFiles::ToJson(save.completeLogs));
    files.emplace_back(kChallengesFile, JsonFiles::ToJson(save.completeChallenges));
    if (isCareer) files.emplace_back(kCareerFile, JsonFiles::ToJson(*save.career));
    if (!World::BuildFeatureFlags::DisableAstronauts)
        files.emplace_back(kAstronautsFile, JsonFiles::ToJson(save.astronauts));
    // The player's damaged files stay as they are.
    std::erase_if(files, [&](const auto& file) {
        return std::find(save.unreadableFiles.begin(), save.unreadableFiles.end(), file.first) !=
               save.unreadableFiles.end();
    });

    {
        const std::lock_guard lock(FolderMutex());
        const std::string path = folder.ToString();
        SaveFolder::Recover(path, operations);
        // TryLoad fails without a rocket list when rockets are asked for, so the folder must end
        // up with one. The check follows Recover because recovery may change what the folder
        // holds.
        if (!saveRocketsAndBranches && !operations.exists(path + "/" + std::string(kRocketsFile)))
            files.emplace_back(kRocketsFile, "[]");
        SaveFolder::Replace(path, files, operations);
    }

    // A throw from the replacement skips all of this and leaves the cache as it was.
    if (cache == CacheCopy::Leave) return;
    if (isCareer)
        UpdateCache([career = *save.career](WorldSave& cached) {
            // A new object for the cache, so it doesn't share the career state the scene goes on
            // changing.
            cached.career = std::make_shared<CareerState>(career);
        });
    if (!World::BuildFeatureFlags::DisableAstronauts)
        UpdateCache([astronauts = save.astronauts](WorldSave& cached) { cached.astronauts = astronauts; });
}

bool WorldSave::TryLoad(const FolderPath& folder, bool loadRocketsAndBranches, MsgLogger& log,
                        std::optional<WorldSave>& save) {
    const std::lock_guard lock(FolderMutex());
    RecoverForRead(folder);
    WorldSave read;
    if (loadRocketsAndBranches) {
        std::vector<RocketSave> rockets;
        // Rockets are read first, into a local, so a failure ends the load before the other files
        // are opened and clears whatever the caller's save held.
        if (!JsonFiles::TryLoad(folder.GetFile(kRocketsFile), rockets)) {
            Tavo_Translation& texts = TranslationState::current();
            log.Log(texts.Load_Failed()
                        .Inject(texts.Quicksave(), "filetype")
                        .InjectText(folder.ToString(), "filepath")
                        .GetText());
            save.reset();
            return false;
        }
        read.rockets = std::make_shared<std::vector<RocketSave>>(std::move(rockets));
    }
    std::vector<std::string>& unreadable = read.unreadableFiles;
    // A missing or damaged version file gives the running app's version. If "Version.txt" is
    // damaged, its name also goes into unreadableFiles, and the next Save of this object drops
    // that entry from its list.
    if (!ReadFile(folder, kVersionFile, read.version, unreadable)) read.version = std::string(kAppVersion);
    if (!ReadFile(folder, kStateFile, read.state, unreadable)) read.state = WorldState{};
    if (loadRocketsAndBranches) {
        std::map<int, Branch> branches;
        ReadFile(folder, kBranchesFile, branches, unreadable);
        read.branches = std::move(branches);
    }
    ReadFile(folder, kCareerFile, *read.career, unreadable);
    ReadFile(folder, kAstronautsFile, read.astronauts, unreadable);
    std::vector<LogId> logs;
    if (ReadFile(folder, kAchievementsFile, logs, unreadable)) read.completeLogs = {logs.begin(), logs.end()};
    // Read as a list and then turned into a set, so repeats collapse: "a", "a", "b" becomes "a",
    // "b".
    std::vector<std::string> challenges;
    if (ReadFile(folder, kChallengesFile, challenges, unreadable))
        read.completeChallenges = {challenges.begin(), challenges.end()};
    save = std::move(read);
    return true;
}

WorldState WorldSave::LoadWorldState(const FolderPath& folder) {
    const std::lock_guard lock(FolderMutex());
    RecoverForRead(folder);
    WorldState state;
    if (!JsonFiles::TryLoad(folder.GetFile(kStateFile), state)) state = WorldState{};
    return state;
}

// Rockets and branches are set but empty, unlike in a save loaded without them, so the result can
// be written whole.
WorldSave WorldSave::CreateNew(std::string version) {
    WorldSave save;
    save.version = std::move(version);
    save.rockets = std::make_shared<std::vector<RocketSave>>();
    save.branches.emplace();
    return save;
}

void WorldSave::SaveCareerState(const FolderPath& folder, const CareerState& career) {
    {
        const std::lock_guard lock(FolderMutex());
        // Recovery comes first so that the single file goes into a settled folder. The inner scope
        // then frees the lock before the cache is updated.
        RecoverForRead(folder);
        JsonFiles::SaveJson(folder.GetFile(kCareerFile), career);
    }
    UpdateCache([career](WorldSave& cached) { cached.career = std::make_shared<CareerState>(career); });
}

void WorldSave::SaveAstronauts(const FolderPath& folder, const Astronauts& astronauts) {
    if (World::BuildFeatureFlags::DisableAstronauts) return;
    {
        const std::lock_guard lock(FolderMutex());
        RecoverForRead(folder);
        JsonFiles::SaveJson(folder.GetFile(kAstronautsFile), astronauts);
    }
    UpdateCache([astronauts](WorldSave& cached) { cached.astronauts = astronauts.Copy(); });
}

}  // namespace Tavo
