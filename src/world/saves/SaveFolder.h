#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tavo {

// Replaces a save folder whole, so that a failure or a crash at any moment leaves either the old save or
// the new one, never a mix: the new files (with the old files it doesn't replace) are written into a
// "<folder>.kosave" sibling, then the old folder steps aside as "<folder>.koprev", the new one takes its
// place, and the old one is deleted. Reading and writing first recover from an interrupted replace.
class SaveFolder {
public:
    static constexpr std::string_view kStagingSuffix = ".kosave";
    static constexpr std::string_view kPreviousSuffix = ".koprev";

    // The file-system steps, replaceable so tests can fail or stop at any one of them. Paths are normalised
    // (see BasePath), without a trailing "/".
    struct Operations {
        std::function<bool(const std::string& path)> exists;
        std::function<void(const std::string& folder)> createFolder;               // with its parents
        std::function<std::vector<std::string>(const std::string& folder)> list;   // entry names
        std::function<void(const std::string& from, const std::string& to)> copy;  // a file or a whole folder
        std::function<void(const std::string& file, const std::string& text)> writeText;
        std::function<void(const std::string& from, const std::string& to)> rename;
        std::function<void(const std::string& path)> removeAll;
    };
    static Operations FileSystem();

    // (file name, text) of each file to write.
    using Files = std::vector<std::pair<std::string, std::string>>;

    // Replaces `folder` by one holding `files` and every entry of the current folder that `files` doesn't
    // name. File-system failures reach the caller after the old save is back in place.
    static void Replace(const std::string& folder, const Files& files, const Operations& operations);

    // After an interrupted replace: a missing folder gets its ".koprev" back; other leftovers are deleted.
    static void Recover(const std::string& folder, const Operations& operations);

    // A name the replace uses for its own siblings.
    static bool IsWorkName(std::string_view name);
};

}  // namespace Tavo
