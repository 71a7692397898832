#pragma once
#include "src/world/saves/SaveFolder.h"

#include <optional>
#include <string_view>

namespace Tavo {

class FolderPath;
class MsgLogger;
struct WorldSave;

// The open world's rolling backups in "<world>/Backup": "Backup_<n>" save folders, the newest numbered by
// the pointer in "RevertPointer.txt". The autosave adds one; the pause menu's reverts go 2 (30 s) or 12
// (3 min) back. Each form taking a backup folder works on that folder; the others on the open world's.
class SaveBackups {
public:
    static constexpr std::string_view kFolderName = "Backup";
    static constexpr std::string_view kPointerFile = "RevertPointer.txt";
    static constexpr std::string_view kBackupPrefix = "Backup_";
    static constexpr int kKept = 15;

    // "<world>/Backup" of the open world; none outside a world.
    static std::optional<FolderPath> GetBackupFolder();
    // P: the newest backup's number; 0 when the file is missing or doesn't parse.
    static int GetPointer(const FolderPath& backups);
    // The backup `stepsBack` steps back; makes the backup folder first.
    static FolderPath GetBackupPath(const FolderPath& backups, int stepsBack);

    // On the save worker, after an autosave: "Backup_<P + 1>" written whole, then the pointer moved to
    // it, then the one 15 back deleted. A failed step leaves the pointer on a whole backup.
    static void AddBackup(const FolderPath& backups, const WorldSave& save, bool isCareer,
                          const SaveFolder::Operations& operations);

    // The backup `stepsBack` back is there and holds rockets.
    static bool HasBackup(const FolderPath& backups, int stepsBack);
    static bool HasBackup(int stepsBack);
    // Backups are written a quarter minute apart: 2 back is about 30 s, 12 back about 3 min.
    static constexpr int kStepsBack30Sec = 2;
    static constexpr int kStepsBack3Min = 12;
    static bool CanRevert30Sec() { return HasBackup(kStepsBack30Sec); }
    static bool CanRevert3Min() { return HasBackup(kStepsBack3Min); }

    // Reads the backup `stepsBack` back; only when it reads does the pointer move there and the newer
    // backups go. A failed read changes nothing.
    static bool TryRevert(const FolderPath& backups, int stepsBack, MsgLogger& log,
                          std::optional<WorldSave>& save);
    static bool TryRevert(int stepsBack, std::optional<WorldSave>& save);
    static bool TryRevert30Sec(std::optional<WorldSave>& save) { return TryRevert(kStepsBack30Sec, save); }
    static bool TryRevert3Min(std::optional<WorldSave>& save) { return TryRevert(kStepsBack3Min, save); }

    // Deletes the whole backup folder, pointer too: numbering starts again at 1.
    static void ClearAll(const FolderPath& backups, const SaveFolder::Operations& operations);
    // Queues that for the open world on the save worker.
    static void ClearAll();
};

}  // namespace Tavo
