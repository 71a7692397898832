#pragma once
#include "src/foundation/io/BasePath.h"

#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tavo {

class FolderPath;

// A file by its absolute path, with the file operations the game uses. File-system failures throw
// std::filesystem::filesystem_error naming the path, except where a method says otherwise.
class FilePath : public BasePath {
public:
    explicit FilePath(std::string_view path) : BasePath(path) {}

    FolderPath GetFolder() const;
    bool FileExists() const;
    void DeleteFile() const;  // nothing when the file isn't there

    std::string FileName() const;  // with extension
    std::string FileNameWithoutExtension() const;
    // The text after the last "." of the name; none when the name has no ".".
    std::optional<std::string> Extension() const;

    // The whole file as UTF-8; a byte-order mark is dropped and UTF-16 text converted. Throws
    // FileNotFoundError ("File <path> does not exist!") when the file is missing.
    std::string ReadText() const;
    // ReadText on a worker thread; the future rethrows its failure.
    std::future<std::string> ReadTextAsync() const;
    std::vector<std::uint8_t> ReadBytes() const;

    // Replaces the file in one step (the folder must exist): a crash never leaves it half-written.
    void WriteText(std::string_view text) const;
    // Appends in place; a missing file is created first.
    void AppendText(std::string_view text) const;

    // Renames over the target; across file systems copies over it, then deletes this file. This value
    // keeps its path.
    void Move(const FilePath& target) const;

    // The text with every character that can't be in a path or file name here replaced by "_". "\" counts
    // as one: paths turn it into a separator.
    static std::string SanitizeFileName(std::string_view text);
};

}  // namespace Tavo

#include "src/foundation/io/FolderPath.h"
