/*
 * Keeps a numbered run of world backups whose newest member is named by a pointer file. AddBackup
 * writes a folder, moves the pointer to it and then prunes; TryRevert loads an older folder, moves
 * the pointer back and then deletes the newer ones. In both, the pointer moves only after the
 * backup it will name has been written or read. HasBackup and TryRevert wait for queued saves
 * first, so the pointer does not shift under them.
 */
#include "src/world/saves/SaveBackups.h"

#include "src/world/saves/SavingCache.h"
#include "src/world/saves/WorldSave.h"
#include "src/world_base/WorldReference.h"

#include "src/app/Base.h"
#include "src/app/services/WorldBaseManager.h"
#include "src/foundation/io/FolderPath.h"
#include "src/ui/widgets/MsgDrawer.h"

#include <charconv>
#include <string>

namespace Tavo {
namespace {

std::string BackupName(int number) {
    return std::string(SaveBackups::kBackupPrefix) + std::to_string(number);
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<FolderPath> SaveBackups::GetBackupFolder() {
    const WorldBaseManager* world = Base::worldBase.Get();
    if (!world || !world->paths) return std::nullopt;
    return world->paths->path.CloneAndExtend(kFolderName);
}

int SaveBackups::GetPointer(const FolderPath& backups) {
    const FilePath file = backups.GetFile(kPointerFile);
    // 0 stands for no backup yet, so the first one added becomes number 1.
    if (!file.FileExists()) return 0;
    std::string text;
    try {
        text = Trimmed(file.ReadText());
    } catch (...) {
        return 0;
    }
    int pointer = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pointer);
    // The whole text must be one number: "12" gives 12, but "12x" stops before the end and gives
    // 0. Trimming beforehand lets a trailing line break pass.
    if (error != std::errc{} || end != text.data() + text.size()) return 0;
    return pointer;
}

FolderPath SaveBackups::GetBackupPath(const FolderPath& backups, int stepsBack) {
    backups.CreateFolder();
    return backups.CloneAndExtend(BackupName(GetPointer(backups) - stepsBack));
}

void SaveBackups::AddBackup(const FolderPath& backups, const WorldSave& save, bool isCareer,
                            const SaveFolder::Operations& operations) {
    const int next = GetPointer(backups) + 1;
    const std::string root = backups.ToString();
    operations.createFolder(root);
    const FolderPath target = backups.CloneAndExtend(BackupName(next));
    // Left by a write that stopped before the pointer moved: nothing names it.
    if (operations.exists(target.ToString())) operations.removeAll(target.ToString());
    // A backup is an older copy: the cache keeps what the scene published.
    WorldSave::Save(target, true, save, isCareer, operations, WorldSave::CacheCopy::Leave);
    // Only a whole backup is ever named.
    operations.writeText(root + "/" + std::string(kPointerFile), std::to_string(next));
    // With next at 16 this removes Backup_1 and leaves 2 to 16, the 15 kept. Up to 15 the number
    // is 0 or less, which no backup carries, so nothing is removed.
    const std::string oldest = root + "/" + BackupName(next - kKept);
    if (operations.exists(oldest)) operations.removeAll(oldest);
}

bool SaveBackups::HasBackup(const FolderPath& backups, int stepsBack) {
    SavingCache::WaitForSaves();
    const int number = GetPointer(backups) - stepsBack;
    // Numbers start at 1: with the pointer at 2, going 2 back gives 0, which is no backup.
    if (number < 1) return false;
    const FolderPath folder = backups.CloneAndExtend(BackupName(number));
    return folder.FolderExists() && folder.GetFile(WorldSave::kRocketsFile).FileExists();
}

bool SaveBackups::HasBackup(int stepsBack) {
    const std::optional<FolderPath> backups = GetBackupFolder();
    return backups && HasBackup(*backups, stepsBack);
}

bool SaveBackups::TryRevert(const FolderPath& backups, int stepsBack, MsgLogger& log,
                            std::optional<WorldSave>& save) {
    SavingCache::WaitForSaves();
    // Cleared before any check, so each failing return leaves the caller without a save.
    save.reset();
    const int pointer = GetPointer(backups);
    const int number = pointer - stepsBack;
    const FolderPath folder = backups.CloneAndExtend(BackupName(number));
    if (number < 1 || !folder.FolderExists()) return false;
    std::optional<WorldSave> read;
    if (!WorldSave::TryLoad(folder, true, log, read) || !read) return false;
    // With the pointer at 20 and 2 steps back, Backup_18 has been read by now; the pointer becomes
    // 18, then 19 and 20 are deleted. The next AddBackup writes a new 19.
    backups.GetFile(kPointerFile).WriteText(std::to_string(number));
    for (int newer = number + 1; newer <= pointer; ++newer)
        backups.CloneAndExtend(BackupName(newer)).DeleteFolder();
    save = std::move(read);
    return true;
}

bool SaveBackups::TryRevert(int stepsBack, std::optional<WorldSave>& save) {
    const std::optional<FolderPath> backups = GetBackupFolder();
    if (!backups) {
        save.reset();
        return false;
    }
    return TryRevert(*backups, stepsBack, MsgDrawer::MainOrNone(), save);
}

void SaveBackups::ClearAll(const FolderPath& backups, const SaveFolder::Operations& operations) {
    if (operations.exists(backups.ToString())) operations.removeAll(backups.ToString());
}

void SaveBackups::ClearAll() {
    const std::optional<FolderPath> backups = GetBackupFolder();
    if (!backups) return;
    SavingCache* cache = SavingCache::main.Get();
    // Copied on the calling thread and carried by the job, which then doesn't depend on the cache
    // object still being there. Without a cache the plain file system operations serve.
    SaveFolder::Operations operations = cache ? cache->operations : SaveFolder::FileSystem();
    // Deleting on the save worker keeps it from running in the middle of a backup being written
    // there.
    SavingCache::SaveAsync([folder = *backups, operations] { ClearAll(folder, operations); });
}

}  // namespace Tavo
