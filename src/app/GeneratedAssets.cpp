/*
 * Locates the generated pictures through the environment variable, then the folders from the
 * program upwards, then the compiled-in path, and registers two subfolders as resource roots.
 */
#include "src/app/GeneratedAssets.h"

#include "engine/core/assets/Resources.h"

#include <cstdlib>
#include <system_error>

#ifndef KESTREL_GENERATED_DIR
#define KESTREL_GENERATED_DIR "generated"
#endif

namespace Tavo {
namespace fs = std::filesystem;

std::optional<fs::path> GeneratedAssets::FindFolder(const fs::path& programFolder) {
    std::error_code error;
    for (fs::path folder = programFolder; !folder.empty(); folder = folder.parent_path()) {
        // With an error code passed, a folder that cannot be examined counts as absent instead of
        // throwing.
        if (fs::is_directory(folder / "generated", error)) return folder / "generated";
        // A root is its own parent, so the path never becomes empty and the loop would not end
        // without this.
        if (folder == folder.parent_path()) break;  // the file system's root
    }
    return std::nullopt;
}

fs::path GeneratedAssets::Folder() {
    if (const char* folder = std::getenv("KESTREL_GENERATED_DIR"); folder && *folder) return folder;
    std::error_code error;
    // On Linux this link names the running executable; if reading it fails, the search is skipped.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error)
        if (std::optional<fs::path> found = FindFolder(program.parent_path())) return *found;
    return KESTREL_GENERATED_DIR;
}

fs::path GeneratedAssets::IconsFolder() {
    return Folder() / "Interface";
}

fs::path GeneratedAssets::PlanetsFolder() {
    return Folder() / "Planets";
}

void GeneratedAssets::AddResourceRoot() {
    engine::Resources::AddRoot(IconsFolder());
    engine::Resources::AddRoot(PlanetsFolder());
}

}  // namespace Tavo
