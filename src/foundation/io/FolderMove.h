#pragma once
#include <functional>
#include <string>

namespace Tavo {

// Moving a folder over another one in steps that can't lose it: the source is first set aside as a
// "_temporary_premove" sibling, the target is deleted, and the set-aside folder takes the target's place.
// When a step fails the folder is put back at the source before the error goes on to the caller.
class FolderMove {
public:
    static constexpr const char* kPremoveSuffix = "_temporary_premove";

    // The file-system steps, replaceable so tests can fail any one of them.
    struct Operations {
        std::function<void(const std::string& from, const std::string& to)> rename;
        std::function<void(const std::string& folder)> removeAll;
        std::function<bool(const std::string& path)> isFolder;
        std::function<bool(const std::string& path)> exists;
    };
    static Operations FileSystem();

    // Both paths normalised (see BasePath).
    static void Run(const std::string& source, const std::string& target, const Operations& operations);

    // For a "_temporary_premove" folder left by a run that stopped mid-move: moves it back to its source
    // when that is free, and returns whether it did. Anything else is left as it is, never deleted.
    static bool Recover(const std::string& premoveFolder, const Operations& operations);
};

}  // namespace Tavo
