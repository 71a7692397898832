#pragma once
#include "src/foundation/io/FilePath.h"
#include "src/foundation/io/FolderPath.h"

#include <chrono>
#include <string_view>

namespace Tavo {

// Where the game keeps its files on the device, and the marker files with which it remembers that
// something happened. Folders other than the base and saving folders are created when asked for.
//
// Layout: the base folder is the device's data folder (engine::DataFolder); "Saving" inside it holds the
// worlds, blueprints, settings and markers; logs and caches sit in the base folder.
class FileLocations {
public:
    // Running on a desktop system (Windows or macOS); this Linux build is the mobile platform.
    static bool IsDesktop();

    // The first call for a data folder in a run also tidies it: temporaries of interrupted writes are
    // removed and folders an interrupted move left aside are put back.
    static FolderPath GetBaseFolder();
    static FolderPath GetSavingFolder();
    static FolderPath GetWorldsFolder();
    static FolderPath GetBlueprintsFolder();
    // Saving/Settings/<name>.txt; the folder is created, the file is not.
    static FilePath GetSettingsFile(std::string_view name);
    static FolderPath GetLogsFolder();
    static FolderPath GetCacheFolder();
    static FolderPath GetCachedTranslationsFolder();
    static FolderPath GetCustomTranslationsFolder();
    static FolderPath GetCustomSolarSystemsFolder();
    // Saving/Notifications/<name>.txt; `name` may hold folders ("TimeTracker/Playtime"), all created.
    static FilePath GetMarkerFile(std::string_view name);

    // Writes the marker line, "<local time as MM/dd/yyyy HH:mm:ss>|<app start count>", replacing the file.
    static void WriteMarker(const FilePath& file);
    static bool HasMarker(std::string_view name);
    // Writes the marker unless it exists; an existing marker keeps its first time.
    static void SetMarker(std::string_view name);
    // True, after writing the marker, when it did not exist yet; false (nothing written) once it does.
    static bool TryMarkFirstTime(std::string_view name);
    // Whether to ask something again: true (and the marker written anew) when it is missing, or when more
    // than `span` has passed or more than `sessionAllowance` app starts happened since it was written. A
    // damaged marker is rewritten and gives `resultIfDamaged`.
    static bool TryRenewMarker(std::string_view name, std::chrono::seconds span, int sessionAllowance,
                               bool resultIfDamaged);
};

}  // namespace Tavo
