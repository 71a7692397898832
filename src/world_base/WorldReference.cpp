/*
 * Derives a world folder's paths from its name and reads and writes the settings in it.
 * LoadSettings tries the settings file, then the older files, and SaveSettings moves an unreadable
 * file aside before writing, so loading fallback settings and saving them does not overwrite what
 * could not be read. Nothing but the constant paths is held in memory: settings, player and
 * quicksaves are read from disk at each call.
 */
#include "src/world_base/WorldReference.h"

#include "src/foundation/util/LocalClock.h"
#include "src/world_base/SolarSystemReference.h"
#include "src/world_base/WorldPlaytime.h"
#include "src/world_base/WorldSettings.h"

#include "src/world/saves/SaveFolder.h"
#include "src/world/saves/WorldSave.h"
#include "src/world/saves/WorldState.h"

#include "src/foundation/io/FileLocations.h"
#include "src/foundation/io/JsonFiles.h"

#include "engine/core/Log.h"

#include <exception>
#include <filesystem>
#include <variant>
#include <vector>

namespace Tavo {
namespace {

bool IsKnownLevel(DifficultyLevel level) {
    return level == DifficultyLevel::Normal || level == DifficultyLevel::Hard ||
           level == DifficultyLevel::Realistic;
}

}  // namespace

// Members are initialised in the order the class declares them, not the order written here.
// worldName must stay declared before path, and path before the paths built from it.
WorldReference::WorldReference(std::string name)
    : worldName(std::move(name)),
      path(FileLocations::GetWorldsFolder().CloneAndExtend(worldName)),
      worldSettingsPath(path.GetFile(kSettingsFile)),
      buildPersistentPath(path.CloneAndExtend("BlueprintPersistent")),
      worldPersistentPath(path.CloneAndExtend("Persistent")),
      revertLaunchPath(path.CloneAndExtend("RevertLaunch")),
      quicksavesPath(path.CloneAndExtend("Quicksaves")) {}

WorldSettings WorldReference::LoadSettings() const {
    WorldSettings settings;
    if (JsonFiles::TryLoad(worldSettingsPath, settings)) {
        // Realistic worlds are made and kept; only a value no level has falls back.
        if (!IsKnownLevel(settings.difficulty.difficulty)) settings.difficulty = Difficulty::Normal();
        return settings;
    }
    // Starts again from the defaults, so that nothing a failed read may have left in settings is
    // kept.
    settings = WorldSettings{};
    // The result is ignored on purpose: without this file the solar system keeps its default.
    JsonFiles::TryLoad(path.GetFile(kLegacySolarSystemFile), settings.solarSystem);
    // Without a play-time file the world counts as played just now for 0 s. The plain default of 0
    // ticks would date it to the year 1.
    if (!JsonFiles::TryLoad(path.GetFile(kLegacyPlaytimeFile), settings.playtime))
        settings.playtime = WorldPlaytime{LocalClock::NowTicks(), 0.0};
    return settings;
}

void WorldReference::SaveSettings(const WorldSettings& settings) const {
    if (worldSettingsPath.FileExists()) {
        WorldSettings current;
        if (!JsonFiles::TryLoad(worldSettingsPath, current)) {
            // The file can't be read, but it is the player's: keep it beside the new one.
            for (int n = 1;; ++n) {
                const FilePath aside =
                    path.GetFile(std::string(kUnreadablePrefix) + std::to_string(n) + ".txt");
                std::error_code error;
                // Looks for the first free number: with 1 and 2 taken, the file becomes number 3.
                // symlink_status does not follow links, so a link whose target is gone still
                // counts as taken.
                if (std::filesystem::exists(std::filesystem::symlink_status(aside.ToString(), error)))
                    continue;
                worldSettingsPath.Move(aside);
                engine::Log::Warning("The world settings " + worldSettingsPath.ToString() +
                                     " could not be read and were kept as " + aside.ToString());
                break;
            }
        }
    }
    JsonFiles::SaveJson(worldSettingsPath, settings);
}

bool WorldReference::HasPlayer() const {
    // The address is text, and the word "null" in it stands for no player.
    return WorldSave::LoadWorldState(worldPersistentPath).playerAddress != "null";
}

FolderPath WorldReference::GetQuicksavePath(std::string_view name) const {
    return quicksavesPath.CloneAndExtend(name);
}

DisplayOrder WorldReference::GetQuicksaveList() const {
    quicksavesPath.CreateFolder();
    std::vector<FolderPath::Entry> entries;
    for (FolderPath folder : quicksavesPath.GetFolders())
        if (!SaveFolder::IsWorkName(folder.FolderName())) entries.emplace_back(std::move(folder));
    return DisplayOrder(quicksavesPath, entries);
}

}  // namespace Tavo
