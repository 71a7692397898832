#pragma once
#include "src/foundation/io/DisplayOrder.h"
#include "src/foundation/io/FilePath.h"
#include "src/foundation/io/FolderPath.h"

#include <string>
#include <string_view>

namespace Tavo {

struct WorldSettings;

// The paths of one world folder under the worlds folder, and its settings file.
class WorldReference {
public:
    static constexpr std::string_view kSettingsFile = "WorldSettings.txt";
    // The files older versions kept instead of the settings file.
    static constexpr std::string_view kLegacySolarSystemFile = "Solar System.txt";
    static constexpr std::string_view kLegacyPlaytimeFile = "Playtime.txt";
    // A settings file that did not read is kept under this name, numbered from 1, before a new one is
    // written: "WorldSettings_Unreadable_1.txt".
    static constexpr std::string_view kUnreadablePrefix = "WorldSettings_Unreadable_";

    explicit WorldReference(std::string worldName);

    const std::string worldName;
    const FolderPath path;
    const FilePath worldSettingsPath;
    const FolderPath buildPersistentPath;
    const FolderPath worldPersistentPath;
    const FolderPath revertLaunchPath;
    const FolderPath quicksavesPath;

    // The settings file; a missing or unknown difficulty reads as Normal and a missing mode as a new
    // Sandbox mode. When it is missing or doesn't read, settings built from the older files of the folder
    // (or their defaults). Writes nothing.
    WorldSettings LoadSettings() const;
    // Writes the settings file, first setting aside a settings file that does not read.
    void SaveSettings(const WorldSettings& settings) const;

    // The persistent save names a player, so a flight can be continued.
    bool HasPlayer() const;

    FolderPath GetQuicksavePath(std::string_view name) const;
    // The quicksaves in the player's order; creates the quicksaves folder when missing. A save being
    // replaced is not listed twice.
    DisplayOrder GetQuicksaveList() const;
};

}  // namespace Tavo
