/*
 * Holds the open world's saves in memory and queues the work on their folders to one worker
 * thread. A save publishes a private copy under mutex_ and queues a job that writes it. A preload
 * publishes an unfinished result with a future and queues a job that fills it; the matching load
 * call waits for that result. World paths and mode are taken when the call is made, so a queued
 * job doesn't depend on which world is open when it runs. A read that fails sets a mark, and the
 * next write job sees it and renames the folder aside before writing.
 */
#include "src/world/saves/SavingCache.h"

#include "src/world/saves/Blueprint.h"
#include "src/world/saves/SaveBackups.h"
#include "src/world/saves/WorldSave.h"
#include "src/world_base/WorldReference.h"

#include "src/app/AppVersion.h"
#include "src/app/Base.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/foundation/io/FolderPath.h"
#include "src/foundation/logging/MsgLogger.h"
#include "src/foundation/logging/StringLog.h"
#include "src/ui/widgets/MsgDrawer.h"

#include "engine/core/Log.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <future>
#include <thread>
#include <utility>

namespace Tavo {

// The one thread that runs the saving jobs, in the order queued. Started with the first job.
class SavingCache::Worker {
public:
    // The thread has to be joined before the members go: destroying a std::thread that is still
    // joinable ends the program.
    ~Worker() { Stop(); }

    void Queue(std::function<void()> job) {
        {
            const std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            ++queued_;
            // Tested and started under the lock, so two first callers can't both start a thread.
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        }
        wake_.notify_all();
    }

    // Every job queued before the call has run.
    void Wait() {
        // finished_ rises only after a job returns, so a wait from inside a job could never end.
        if (std::this_thread::get_id() == threadId_.load()) return;  // a job waiting for itself
        std::unique_lock lock(mutex_);
        // The target is fixed at the call, so jobs queued later don't prolong the wait. With 5
        // queued and 3 finished, it returns once finished_ reaches 5, whatever has been added
        // meanwhile.
        const std::uint64_t target = queued_;
        done_.wait(lock, [&] { return finished_ >= target; });
    }

    void Stop() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

private:
    void Run() {
        // Set before the first job is taken, so that a Wait called inside a job recognises its own
        // thread.
        threadId_ = std::this_thread::get_id();
        std::unique_lock lock(mutex_);
        for (;;) {
            // Stopping doesn't cut the queue short: with three jobs left, the loop runs all three
            // and returns when it next finds the queue empty.
            wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping, and drained
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            // The lock is released while the job runs, so other threads can queue meanwhile and
            // the job itself can queue another.
            lock.unlock();
            // An exception that left the thread function would end the program, so a failed job is
            // logged and the loop goes on.
            try {
                job();
            } catch (const std::exception& e) {
                engine::Log::Exception(e);
            } catch (...) {
                engine::Log::Error("A saving job failed");
            }
            lock.lock();
            // A failed job counts as well, or Wait would never reach its target.
            ++finished_;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::function<void()>> jobs_;
    // Jobs ever queued and ever finished. They run in queue order on one thread, so finished_ >= n
    // means that the first n have run.
    std::uint64_t queued_ = 0;
    std::uint64_t finished_ = 0;
    bool stopping_ = false;
    std::thread thread_;
    // Atomic because Wait reads it before taking the mutex.
    std::atomic<std::thread::id> threadId_{};
};

namespace {

// The world open now, with the path and mode the calling thread sees.
struct OpenWorld {
    std::shared_ptr<WorldReference> paths;
    bool isCareer = false;
};

// Called when a save or load is asked for, not from within the jobs. With no world open, paths
// stays null, and the callers test for that.
OpenWorld CurrentWorld() {
    OpenWorld open;
    if (WorldBaseManager* world = Base::worldBase.Get()) {
        open.paths = world->paths;
        open.isCareer = world->IsCareer();
    }
    return open;
}

// Looks at the link itself, so a link whose target is gone still counts as taken. Taking the error
// code keeps a failed look-up from throwing.
bool Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// "<prefix><n>" beside the folder, the first n from 1 not taken.
std::string FirstFreeAside(const FolderPath& folder,
                           std::string_view prefix = SavingCache::kUnreadablePrefix) {
    const FolderPath parent(std::filesystem::path(folder.ToString()).parent_path().generic_string());
    // Gaps are reused: with 1 and 3 taken, the result ends in 2. Nothing is created here, so the
    // name stays free only until something takes it.
    for (int n = 1;; ++n) {
        const std::string candidate =
            parent.CloneAndExtend(std::string(prefix) + std::to_string(n)).ToString();
        if (!Exists(candidate)) return candidate;
    }
}

void LogFailure(std::string_view what, const FolderPath& folder, const std::exception& e) {
    engine::Log::Warning(std::string(what) + " " + folder.ToString() + " failed: " + e.what());
}

}  // namespace

// Defined here, like the destructor, because unique_ptr needs the complete Worker to delete it.
// The thread itself starts with the first job.
SavingCache::SavingCache() : worker_(std::make_unique<Worker>()) {}

SavingCache::~SavingCache() = default;

void SavingCache::OnCreate() {
    main = this;
}

// The queued jobs hold a bare pointer to this object and use its mutex and operations, so they are
// run to the end while it is still whole.
void SavingCache::OnDestroy() {
    // Quitting: what was asked to be saved is written first.
    Drain();
    engine::Behaviour::OnDestroy();
}

void SavingCache::Queue(std::function<void()> job) {
    worker_->Queue(std::move(job));
}

void SavingCache::Drain() {
    worker_->Wait();
}

void SavingCache::SaveAsync(std::function<void()> action) {
    if (!action) return;
    if (SavingCache* cache = main.Get()) {
        cache->Queue(std::move(action));
        return;
    }
    // Logged here as the worker would log it, so the caller sees no std::exception whether or not
    // there is a cache.
    try {
        action();
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    }
}

void SavingCache::WaitForSaves() {
    if (SavingCache* cache = main.Get()) cache->Drain();
}

WorldSave SavingCache::CopyWorldSave(const WorldSave& save) {
    // The rocket list stays shared; the career record is copied (the scene's manager changes its own); the
    // roster's entries are shared records, so each is copied.
    WorldSave copy = save;
    // A save without a career gets a default one, so the copy's pointer is never null.
    copy.career = std::make_shared<CareerState>(save.career ? *save.career : CareerState{});
    copy.astronauts = save.astronauts.Copy();
    return copy;
}

bool SavingCache::MovePersistentAsideIfMarked(const FolderPath& folder) {
    {
        // The lock covers just the mark. The disk work below runs without it, so threads that need
        // the cached saves aren't held up by a rename.
        const std::lock_guard lock(mutex_);
        if (!persistentAside_) return false;
        persistentAside_ = false;
    }
    // Settles an interrupted replace first: a save left under its previous name gets its real name
    // back, and is then found and moved aside like any other.
    SaveFolder::Recover(folder.ToString(), operations);
    if (!operations.exists(folder.ToString())) return false;
    const std::string aside = FirstFreeAside(folder);
    operations.rename(folder.ToString(), aside);
    engine::Log::Warning("The save " + folder.ToString() + " did not read and is kept as " + aside);
    return true;
}

bool SavingCache::MoveBuildAsideIfMarked(const FolderPath& folder) {
    {
        const std::lock_guard lock(mutex_);
        if (!buildAside_) return false;
        buildAside_ = false;
    }
    if (!operations.exists(folder.ToString())) return false;
    const std::string aside = FirstFreeAside(folder, kUnreadableBuildPrefix);
    operations.rename(folder.ToString(), aside);
    engine::Log::Warning("The build " + folder.ToString() + " did not read and is kept as " + aside);
    return true;
}

void SavingCache::KeepPersistentAside() {
    const std::lock_guard lock(mutex_);
    persistentAside_ = true;
}

void SavingCache::SaveWorldPersistent(const WorldSave& save, bool keepCache, bool saveRocketsAndBranches,
                                      bool addToRevert, bool deleteRevert) {
    // One const copy is shared by the cache and the job, and neither changes it:
    // UpdateWorldPersistent publishes a changed copy instead of editing this one.
    auto copy = std::make_shared<const WorldSave>(CopyWorldSave(save));
    {
        const std::lock_guard lock(mutex_);
        world_ = PreloadResult<WorldSave>::FromValue(copy, keepCache);
        worldHasRocketsAndBranches_ = copy->rockets && copy->branches;
    }
    const OpenWorld open = CurrentWorld();
    if (!open.paths) {
        engine::Log::Warning("The world save has no world to go to");
        return;
    }
    const FolderPath persistent = open.paths->worldPersistentPath;
    const FolderPath backups = open.paths->path.CloneAndExtend(SaveBackups::kFolderName);
    Queue([this, copy, persistent, backups, isCareer = open.isCareer, saveRocketsAndBranches, addToRevert,
           deleteRevert] {
        if (deleteRevert) {
            // Each step has its own try: backups that can't be deleted are logged and don't stop
            // the save.
            try {
                SaveBackups::ClearAll(backups, operations);
            } catch (const std::exception& e) {
                LogFailure("Deleting the backups", backups, e);
            }
        }
        try {
            // The move has to stand first in the condition. With the operands exchanged, a save
            // without unreadable files would skip it and be written over the marked folder.
            if (MovePersistentAsideIfMarked(persistent) && !copy->unreadableFiles.empty()) {
                // A fresh folder: nothing of the old one to keep.
                WorldSave fresh = *copy;
                fresh.unreadableFiles.clear();
                WorldSave::Save(persistent, saveRocketsAndBranches, fresh, isCareer, operations,
                                WorldSave::CacheCopy::Leave);
            } else {
                WorldSave::Save(persistent, saveRocketsAndBranches, *copy, isCareer, operations,
                                WorldSave::CacheCopy::Leave);
            }
        } catch (const std::exception& e) {
            // The folder keeps its last whole save; the kept copy stays for the next scene.
            LogFailure("Saving the world to", persistent, e);
            // Leaves before the backup step, so a save that failed to reach its folder isn't added
            // as a backup.
            return;
        }
        if (addToRevert) {
            try {
                SaveBackups::AddBackup(backups, *copy, isCareer, operations);
            } catch (const std::exception& e) {
                LogFailure("Adding a backup to", backups, e);
            }
        }
    });
}

void SavingCache::Preload_WorldPersistent(bool needsRocketsAndBranches) {
    // Held while queuing, so this mutex is taken before the worker's. The worker releases its own
    // before it runs a job, so a job that locks this one can't deadlock with us.
    const std::lock_guard lock(mutex_);
    // A save with rockets and branches serves both kinds of request, one without them only the
    // lighter kind; otherwise a new read replaces it. A read still running counts too, so two
    // equal calls in a row queue one read.
    if (world_ && (!needsRocketsAndBranches || worldHasRocketsAndBranches_)) return;
    const OpenWorld open = CurrentWorld();
    auto preload = std::make_shared<PreloadResult<WorldSave>>();
    // Shared because std::function needs a copyable callable and a promise can only be moved.
    auto done = std::make_shared<std::promise<void>>();
    preload->thread = done->get_future().share();
    world_ = preload;
    worldHasRocketsAndBranches_ = needsRocketsAndBranches;

    const std::optional<FolderPath> folder =
        open.paths ? std::optional<FolderPath>(open.paths->worldPersistentPath) : std::nullopt;
    Queue([this, preload, done, folder, needsRocketsAndBranches] {
        // Looked at on the worker, after the writes asked before this read.
        const bool existed = folder && folder->FolderExists();
        StringLog log;
        std::optional<WorldSave> save;
        bool read = false;
        if (existed) {
            try {
                // Success also needs a value, since save is dereferenced below whenever read is
                // true.
                read = WorldSave::TryLoad(*folder, needsRocketsAndBranches, log, save) && save;
            } catch (const std::exception& e) {
                log.Log(std::string("ERROR: ") + e.what());
            }
            // A save read only in part is both used and marked: the game goes on with what did
            // load, and the folder is kept for later.
            if (!read || !save->unreadableFiles.empty()) {
                // The player's save is never written over: the next write sets it aside whole.
                {
                    const std::lock_guard lock(mutex_);
                    persistentAside_ = true;
                }
                // This name is worked out early for the message; the move itself looks for the
                // first free one again.
                log.Log("The save " + folder->ToString() + " did not read whole; it is kept as " +
                        FirstFreeAside(*folder) + " when the world is next saved.");
            }
        }
        if (read) {
            preload->result.value = std::make_shared<const WorldSave>(std::move(*save));
        } else {
            preload->result.value =
                std::make_shared<const WorldSave>(WorldSave::CreateNew(std::string(kAppVersion)));
        }
        // Set after a failed read too, because the new world made above is a usable value. The
        // failure is told through the log.
        preload->result.ok = true;
        if (!log.Text().empty()) preload->result.log = log.Text();
        // The result is filled without a lock, so the promise is fulfilled last: whoever has
        // waited for the future finds a finished result.
        done->set_value();
    });
}

WorldSave SavingCache::LoadWorldPersistent(MsgLogger& log, bool needsRocketsAndBranches, bool dropCache) {
    Preload_WorldPersistent(needsRocketsAndBranches);
    std::shared_ptr<PreloadResult<WorldSave>> result;
    {
        // Takes its own reference and lets go of the lock before waiting. The read job locks
        // mutex_ to set the aside mark, so waiting with it held could deadlock.
        const std::lock_guard lock(mutex_);
        result = world_;
    }
    result->Wait();
    if (result->result.log && !result->result.log->empty()) log.Log(*result->result.log);
    // A kept save updated since (career, astronauts) replaced the result: that one is the newer.
    std::shared_ptr<PreloadResult<WorldSave>> current;
    {
        const std::lock_guard lock(mutex_);
        current = world_;
    }
    // If the cache was emptied during the wait, current is null and the first result serves.
    if (current && current != result) current->Wait();
    const std::shared_ptr<const WorldSave> value =
        current && current->result.value ? current->result.value : result->result.value;
    if (dropCache) {
        const std::lock_guard lock(mutex_);
        // Dropped only if it is still the one looked at above, so a save published in the meantime
        // stays.
        if (world_ == current) world_.reset();
    }
    return value ? CopyWorldSave(*value) : WorldSave::CreateNew(std::string(kAppVersion));
}

void SavingCache::UpdateWorldPersistent(std::function<void(WorldSave& save)> action) {
    if (!action) return;
    // Held while the action runs, so two updates can't lose each other's changes. The action must
    // not call back into a method that locks mutex_, which isn't recursive.
    const std::lock_guard lock(mutex_);
    if (!world_) return;
    // A read still running has no value yet; only a published one is changed.
    if (world_->thread.valid() &&
        world_->thread.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    if (!world_->result.value) return;
    // The published save may be in a worker's hands: change a copy and publish that.
    auto changed = std::make_shared<WorldSave>(CopyWorldSave(*world_->result.value));
    action(*changed);
    auto republished = std::make_shared<PreloadResult<WorldSave>>();
    // Carries over the other fields, such as the log. No future is set, as the value is there from
    // the start.
    republished->result = world_->result;
    republished->result.value = std::move(changed);
    // Anyone who already holds the old result goes on reading it unchanged.
    world_ = std::move(republished);
}

void SavingCache::SaveBuildPersistent(const Blueprint& blueprint, bool keepCache) {
    auto copy = std::make_shared<const Blueprint>(blueprint);
    {
        const std::lock_guard lock(mutex_);
        build_ = PreloadResult<Blueprint>::FromValue(copy, keepCache);
    }
    const OpenWorld open = CurrentWorld();
    if (!open.paths) return;
    Queue([this, copy, folder = open.paths->buildPersistentPath] {
        try {
            // In the same try as the write: if the move throws, this write is skipped and the
            // unread folder isn't touched by it.
            MoveBuildAsideIfMarked(folder);
            Blueprint::Save(folder, *copy, kAppVersion);
        } catch (const std::exception& e) {
            LogFailure("Saving the build to", folder, e);
        }
    });
}

void SavingCache::Preload_BlueprintPersistent() {
    const std::lock_guard lock(mutex_);
    if (build_) return;
    const OpenWorld open = CurrentWorld();
    auto preload = std::make_shared<PreloadResult<Blueprint>>();
    auto done = std::make_shared<std::promise<void>>();
    preload->thread = done->get_future().share();
    build_ = preload;
    const std::optional<FolderPath> folder =
        open.paths ? std::optional<FolderPath>(open.paths->buildPersistentPath) : std::nullopt;
    Queue([this, preload, done, folder] {
        // A missing build has no substitute, unlike a missing world: the value stays empty, and
        // TryLoadBuildPersistent returns false.
        if (folder && folder->FolderExists()) {
            StringLog log;
            std::optional<Blueprint> blueprint;
            try {
                preload->result.ok = Blueprint::TryLoad(*folder, log, blueprint);
            } catch (const std::exception& e) {
                log.Log(std::string("ERROR: ") + e.what());
            }
            if (preload->result.ok && blueprint) {
                preload->result.value = std::make_shared<const Blueprint>(std::move(*blueprint));
            } else {
                // The player's design is never written over: the next build write sets it aside whole.
                preload->result.ok = false;
                {
                    const std::lock_guard lock(mutex_);
                    buildAside_ = true;
                }
                log.Log("The build " + folder->ToString() + " did not read; it is kept as " +
                        FirstFreeAside(*folder, kUnreadableBuildPrefix) + " when the build is next saved.");
            }
            if (!log.Text().empty()) preload->result.log = log.Text();
        }
        // Outside the folder test, so that a wait also ends when there was nothing to read.
        done->set_value();
    });
}

bool SavingCache::TryLoadBuildPersistent(MsgLogger& log, std::optional<Blueprint>& blueprint,
                                         bool dropCache) {
    Preload_BlueprintPersistent();
    std::shared_ptr<PreloadResult<Blueprint>> result;
    {
        const std::lock_guard lock(mutex_);
        result = build_;
    }
    // Waits without the lock, which the read job needs when it marks a build that did not read.
    result->Wait();
    if (result->result.log && !result->result.log->empty()) log.Log(*result->result.log);
    if (result->result.value)
        blueprint = *result->result.value;
    else
        blueprint.reset();
    if (dropCache) {
        const std::lock_guard lock(mutex_);
        // Compared by pointer, so a build saved during the wait isn't dropped in place of the one
        // read.
        if (build_ == result) build_.reset();
    }
    return result->result.ok && blueprint;
}

void SavingCache::SaveRevertToLaunch(const WorldSave& save, bool keepCache) {
    auto copy = std::make_shared<const WorldSave>(CopyWorldSave(save));
    {
        const std::lock_guard lock(mutex_);
        // Without keepCache an older kept launch is dropped too; otherwise the next load would
        // return that one instead of the launch written here.
        revert_ = keepCache ? copy : nullptr;
    }
    const OpenWorld open = CurrentWorld();
    if (!open.paths) return;
    Queue([this, copy, folder = open.paths->revertLaunchPath, isCareer = open.isCareer] {
        try {
            WorldSave::Save(folder, true, *copy, isCareer, operations, WorldSave::CacheCopy::Leave);
        } catch (const std::exception& e) {
            LogFailure("Saving the launch to", folder, e);
        }
    });
}

bool SavingCache::TryLoadRevertToLaunch(std::optional<WorldSave>& save) {
    {
        const std::lock_guard lock(mutex_);
        if (revert_) {
            save = CopyWorldSave(*revert_);
            return true;
        }
    }
    save.reset();
    const OpenWorld open = CurrentWorld();
    if (!open.paths) return false;
    // The folder is read on the calling thread, so a launch write still queued has to finish
    // first. mutex_ is free here, as jobs ahead in the queue may need it.
    WaitForSaves();
    std::optional<WorldSave> read;
    if (!WorldSave::TryLoad(open.paths->revertLaunchPath, true, MsgDrawer::MainOrNone(), read) || !read)
        return false;
    auto kept = std::make_shared<const WorldSave>(std::move(*read));
    {
        const std::lock_guard lock(mutex_);
        // Kept so that a second revert needs no disk read; the caller gets a copy of its own.
        revert_ = kept;
    }
    save = CopyWorldSave(*kept);
    return true;
}

void SavingCache::OnWorldExit() {
    const std::lock_guard lock(mutex_);
    // Queued jobs hold their own references to the saves, so these resets take nothing away from
    // them.
    world_.reset();
    build_.reset();
    revert_.reset();
    // The marks speak of the folders of the world being left. Carried over, they would move the
    // next world's folders aside.
    persistentAside_ = false;
    buildAside_ = false;
}

}  // namespace Tavo
