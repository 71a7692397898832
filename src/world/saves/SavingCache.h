#pragma once
#include "src/world/saves/PreloadResult.h"
#include "src/world/saves/SaveFolder.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Tavo {

struct Astronauts;
class FolderPath;
class MsgLogger;
struct Blueprint;
struct WorldSave;

// Keeps the open world's latest persistent save, its build save and its revert-to-launch save in memory,
// and writes and reads them ahead on one save worker, so scene changes need not wait for the disk. Every
// job on the world's save folders runs on that worker, one after the other in the order asked: a folder
// is never written by two at once, and a later job sees what an earlier one wrote.
class SavingCache : public engine::Behaviour {
public:
    static inline engine::Ref<SavingCache> main;

    // The first free "Persistent_Unreadable_<n>" (n from 1) takes a persistent save that did not read.
    static constexpr std::string_view kUnreadablePrefix = "Persistent_Unreadable_";
    // Likewise "BlueprintPersistent_Unreadable_<n>" for a build that did not read.
    static constexpr std::string_view kUnreadableBuildPrefix = "BlueprintPersistent_Unreadable_";

    SavingCache();
    ~SavingCache() override;

    // Queues the action on the save worker (nothing for none). Without a cache it runs at once. A job's
    // exception is logged; the next job runs.
    static void SaveAsync(std::function<void()> action);
    // Waits until every job queued so far has run. Main-thread readers of the save folders call it first.
    static void WaitForSaves();

    // A copy to hand to the worker: the rocket list is shared, everything else (the career record too) copied. The flight scene
    // makes a new rocket list per save and never edits one handed over.
    static WorldSave CopyWorldSave(const WorldSave& save);

    // Copies the save, keeps the copy when `keepCache`, and queues: the backups deleted when
    // `deleteRevert`, the copy written to the world's "Persistent", and added as a backup when
    // `addToRevert`. The world's folder and mode are those open now.
    void SaveWorldPersistent(const WorldSave& save, bool keepCache, bool saveRocketsAndBranches,
                             bool addToRevert, bool deleteRevert);
    // Queues a read of "Persistent" unless a kept or read-ahead save serves (with rockets and branches
    // when asked for them). A missing or failed read gives a new world.
    void Preload_WorldPersistent(bool needsRocketsAndBranches);
    // The read-ahead save (read now when there is none): its messages to `log`, then a copy.
    WorldSave LoadWorldPersistent(MsgLogger& log, bool needsRocketsAndBranches, bool dropCache);
    // Runs the action on the kept persistent save, when there is one. Any thread.
    void UpdateWorldPersistent(std::function<void(WorldSave& save)> action);
    // The next write of "Persistent" moves the folder there now aside whole instead of writing over it.
    void KeepPersistentAside();
    // Publishes the roster to the kept persistent save now and queues its file's write, unless the folder
    // is to be set aside: then the next whole save writes it from the kept save.
    void SaveAstronauts(const Astronauts& roster);

    // Keeps the blueprint when `keepCache` and queues its write to the world's "BlueprintPersistent"; a
    // folder there that did not read is first moved aside whole.
    void SaveBuildPersistent(const Blueprint& blueprint, bool keepCache);
    // Queues a read of "BlueprintPersistent" unless a kept or read-ahead build serves.
    void Preload_BlueprintPersistent();
    // The read-ahead build (read now when there is none): its messages to `log`; false when there is no
    // build or it did not read.
    bool TryLoadBuildPersistent(MsgLogger& log, std::optional<Blueprint>& blueprint, bool dropCache);

    void SaveRevertToLaunch(const WorldSave& save, bool keepCache);
    // The kept revert save, else "RevertLaunch" read (and kept); false when that fails.
    bool TryLoadRevertToLaunch(std::optional<WorldSave>& save);

    // Forgets the three saves of the world being left.
    void OnWorldExit();

    // The file-system steps of the saving jobs; tests fail or stop them.
    SaveFolder::Operations operations = SaveFolder::FileSystem();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    class Worker;

    void Queue(std::function<void()> job);
    void Drain();
    // On the worker: moves "Persistent" aside when marked; true when it did.
    bool MovePersistentAsideIfMarked(const FolderPath& folder);
    // The same for the build folder.
    bool MoveBuildAsideIfMarked(const FolderPath& folder);

    std::unique_ptr<Worker> worker_;

    // Guards the three saves and the aside mark: the worker updates them too.
    mutable std::mutex mutex_;
    std::shared_ptr<PreloadResult<WorldSave>> world_;
    bool worldHasRocketsAndBranches_ = false;
    std::shared_ptr<PreloadResult<Blueprint>> build_;
    std::shared_ptr<const WorldSave> revert_;
    bool persistentAside_ = false;
    bool buildAside_ = false;
};

}  // namespace Tavo
