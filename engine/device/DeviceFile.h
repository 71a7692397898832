#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Raw file reads and writes on the device's storage. Failures throw std::filesystem::filesystem_error
// naming the file.
class DeviceFile {
public:
    static std::string ReadAll(const std::filesystem::path& path);

    // Replaces or creates the file without ever leaving a half-written one: the bytes go to a hidden
    // temporary file in the same folder, are flushed to the device and then renamed over the target in one
    // step. The folder must exist. On failure the target is untouched and the temporary removed.
    static void WriteWhole(const std::filesystem::path& path, std::string_view bytes);
    // Appends in place, creating the file when missing.
    static void Append(const std::filesystem::path& path, std::string_view bytes);

    // When the file or folder was created, in nanoseconds since 1970 (UTC). Where the file system keeps no
    // creation time, the earlier of the last change and the last status change. None when it doesn't exist.
    static std::optional<std::int64_t> CreationTime(const std::filesystem::path& path);

    // Whether a file name is one of WriteWhole's temporaries (".<name>.<process>-<n>.kotmp"). Folder
    // listings skip these, and a tidy-up at start removes those a crashed run left.
    static bool IsTemporaryName(std::string_view fileName);
    // Whether a temporary belongs to this process, so a tidy-up leaves writes in progress alone.
    static bool IsOwnTemporaryName(std::string_view fileName);
};

}  // namespace engine
