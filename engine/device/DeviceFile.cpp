/*
 * Reads, replaces and appends to files through POSIX calls and turns their failures into
 * filesystem_error. WriteWhole fills a temporary beside the target and renames it over the target,
 * so a reader finds either the old content or the new. The two name tests recognise the names
 * WriteWhole builds, so a change to that pattern must be made in both places.
 */
#include "engine/device/DeviceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <system_error>

namespace engine {

namespace {

constexpr std::string_view kSuffix = ".kotmp";
// Keeps the temporary's name within the usual 255-byte file-name limit.
constexpr std::size_t kMaxNamePart = 120;

// Gives each write in this process its own temporary, even when two threads write the same file;
// the process id keeps processes apart.
std::atomic<unsigned long long> nextTemporary{0};

std::string ProcessTag() {
    return "." + std::to_string(static_cast<long long>(getpid())) + "-";
}

// Takes the error as a value, because cleanup calls made before it may overwrite errno.
[[noreturn]] void Fail(const char* what, const std::filesystem::path& path, int error) {
    throw std::filesystem::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

// Closes `fd` in every case; throws for a failed write or close.
void WriteAndClose(int fd, std::string_view bytes, bool flush, const std::filesystem::path& path,
                   const char* what) {
    int error = 0;
    while (!bytes.empty() && error == 0) {
        // One call may take only part of the bytes, so the loop goes on with the rest. An
        // interrupted call has written nothing and is repeated.
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written >= 0)
            bytes.remove_prefix(static_cast<std::size_t>(written));
        else if (errno != EINTR)
            error = errno;
    }
    // Flushed before the rename, so a power loss leaves the old file or the new one, never an empty one.
    if (error == 0 && flush && ::fdatasync(fd) != 0) error = errno;
    // A write error can show up only at close, so its result counts too, but an earlier error
    // takes precedence.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) Fail(what, path, error);
}

}  // namespace

std::string DeviceFile::ReadAll(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail("cannot read file", path, errno);
    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            Fail("cannot read file", path, error);
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return bytes;
}

void DeviceFile::WriteWhole(const std::filesystem::path& path, std::string_view bytes) {
    const std::string name = path.filename().string();
    // In process 4321 the first write, of "save.json", goes to ".save.json.4321-0.kotmp". It has
    // to be in the target's folder because a rename cannot cross file systems.
    const std::filesystem::path temporary =
        path.parent_path() / ("." + name.substr(0, kMaxNamePart) + ProcessTag() +
                              std::to_string(nextTemporary.fetch_add(1)) + std::string(kSuffix));

    // O_EXCL makes the call fail if the name is already taken, so an existing file is never
    // written into.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) Fail("cannot write file", path, errno);
    try {
        WriteAndClose(fd, bytes, true, path, "cannot write file");
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Fail("cannot replace file", path, error);
    }
}

void DeviceFile::Append(const std::filesystem::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) Fail("cannot append to file", path, errno);
    // Not flushed, so a power loss can still drop bytes that were just appended.
    WriteAndClose(fd, bytes, false, path, "cannot append to file");
}

std::optional<std::int64_t> DeviceFile::CreationTime(const std::filesystem::path& path) {
    struct statx info {};
    if (::statx(AT_FDCWD, path.c_str(), AT_STATX_SYNC_AS_STAT, STATX_BTIME | STATX_MTIME | STATX_CTIME,
                &info) != 0)
        return std::nullopt;
    auto nanoseconds = [](const statx_timestamp& time) {
        return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
    };
    // Not all file systems record a creation time. Without one, the earlier of the last content
    // and last status change is the closest value available.
    if (info.stx_mask & STATX_BTIME) return nanoseconds(info.stx_btime);
    return std::min(nanoseconds(info.stx_mtime), nanoseconds(info.stx_ctime));
}

bool DeviceFile::IsTemporaryName(std::string_view fileName) {
    // Requires at least one character between the dot and the suffix: ".x.kotmp" passes, "..kotmp"
    // does not.
    return fileName.size() > kSuffix.size() + 1 && fileName.front() == '.' && fileName.ends_with(kSuffix);
}

bool DeviceFile::IsOwnTemporaryName(std::string_view fileName) {
    if (!IsTemporaryName(fileName)) return false;
    const std::string tag = ProcessTag();
    const std::string_view stem = fileName.substr(0, fileName.size() - kSuffix.size());
    // Searches from the end, since the target's own name may contain the same text. The tag's
    // leading dot keeps process 321 from matching ".4321-".
    const std::size_t at = stem.rfind(tag);
    if (at == std::string_view::npos) return false;
    const std::string_view number = stem.substr(at + tag.size());
    return !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace engine
