#include "src/foundation/io/FolderMove.h"

#include <filesystem>
#include <string_view>

namespace Tavo {

namespace {

// "X_temporary_premove" or "X_temporary_premove_<n>" gives X; anything else gives "".
std::string SourceOf(const std::string& premoveFolder) {
    const std::string_view suffix = FolderMove::kPremoveSuffix;
    std::string_view text = premoveFolder;
    if (const std::size_t at = text.rfind(suffix); at != std::string_view::npos && at > 0) {
        const std::string_view rest = text.substr(at + suffix.size());
        const bool numbered = rest.size() > 1 && rest[0] == '_' &&
                              rest.find_first_not_of("0123456789", 1) == std::string_view::npos;
        if (rest.empty() || numbered) return std::string(text.substr(0, at));
    }
    return {};
}

}  // namespace

FolderMove::Operations FolderMove::FileSystem() {
    namespace fs = std::filesystem;
    return {
        [](const std::string& from, const std::string& to) { fs::rename(from, to); },
        [](const std::string& folder) { fs::remove_all(folder); },
        [](const std::string& path) { return fs::is_directory(path); },
        [](const std::string& path) { return fs::exists(fs::symlink_status(path)); },
    };
}

void FolderMove::Run(const std::string& source, const std::string& target, const Operations& operations) {
    if (source == target) return;

    std::string premove = source + kPremoveSuffix;
    if (operations.exists(premove)) {
        // Left by a run that stopped mid-move. Put it back when the source is gone (it is the source's data);
        // otherwise leave it for the player and set this move aside under a free name.
        Recover(premove, operations);
        for (int n = 2; operations.exists(premove); ++n)
            premove = source + kPremoveSuffix + "_" + std::to_string(n);
    }

    operations.rename(source, premove);
    try {
        if (operations.isFolder(target)) operations.removeAll(target);
        operations.rename(premove, target);
    } catch (...) {
        // The original error is the one the caller needs; if even this fails, the start-up tidy recovers it.
        try {
            operations.rename(premove, source);
        } catch (...) {
        }
        throw;
    }
}

bool FolderMove::Recover(const std::string& premoveFolder, const Operations& operations) {
    const std::string source = SourceOf(premoveFolder);
    if (source.empty() || operations.exists(source) || !operations.isFolder(premoveFolder)) return false;
    operations.rename(premoveFolder, source);
    return true;
}

}  // namespace Tavo
