/*
 * Looks up, reads, writes, moves and deletes one file on disk, and takes its name apart. Name
 * questions are answered from the path text alone, while disk work goes through ToPathString() and
 * asks the file system afresh on each call, so nothing is cached between calls. Both text readers
 * pass the raw bytes through DecodeText, which picks the conversion from the leading byte-order
 * mark; ReadBytes skips that step and returns the bytes as stored.
 */
#include "src/foundation/io/FilePath.h"
#include "src/foundation/io/FileNotFoundError.h"

#include "engine/core/Utf8.h"
#include "engine/device/DeviceFile.h"

#include <filesystem>
#include <system_error>

namespace Tavo {

namespace {

namespace fs = std::filesystem;

// Players edit some files by hand, and some editors save UTF-16 with a byte-order mark. Broken surrogates
// and a dangling last byte become U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    // Joins two bytes into one UTF-16 unit; the caller must make sure that i + 1 is inside the
    // text. Little-endian bytes 41 00 give hi = 0x00 and lo = 0x41, so the unit is 0x0041.
    auto unit = [&](std::size_t i) -> char16_t {
        const auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
        const auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
        return static_cast<char16_t>((hi << 8) | lo);
    };
    constexpr char32_t kReplacement = 0xFFFD;
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char16_t first = unit(i);
        // A pair needs four bytes, hence the i + 3 check. D83D DE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600.
        if (first >= 0xD800 && first <= 0xDBFF && i + 3 < bytes.size()) {
            const char16_t second = unit(i + 2);
            if (second >= 0xDC00 && second <= 0xDFFF) {
                engine::Utf8::Append(
                    out, 0x10000 + ((char32_t(first) - 0xD800) << 10) + (char32_t(second) - 0xDC00));
                i += 2;
                continue;
            }
        }
        // Only the unpaired unit is used up here, so the unit after a broken high surrogate is
        // still decoded in its own right.
        engine::Utf8::Append(out, first >= 0xD800 && first <= 0xDFFF ? kReplacement : char32_t(first));
    }
    if (i < bytes.size()) engine::Utf8::Append(out, kReplacement);
    return out;
}

std::string DecodeText(std::string bytes) {
    // Without a mark the bytes are returned unchanged, with no check that they are UTF-8.
    const std::string_view view = bytes;
    if (view.starts_with("\xEF\xBB\xBF")) return bytes.substr(3);
    if (view.starts_with("\xFF\xFE")) return Utf16ToUtf8(view.substr(2), false);
    if (view.starts_with("\xFE\xFF")) return Utf16ToUtf8(view.substr(2), true);
    return bytes;
}

}  // namespace

FolderPath FilePath::GetFolder() const {
    return FolderPath(GetParentPath());
}

bool FilePath::FileExists() const {
    std::error_code error;
    // The error_code form answers false instead of throwing when the path can't be queried. A
    // folder also gives false.
    return fs::is_regular_file(ToPathString(), error);
}

void FilePath::DeleteFile() const {
    if (FileExists()) fs::remove(ToPathString());
}

std::string FilePath::FileName() const {
    return fs::path(Path()).filename().string();
}

std::string FilePath::FileNameWithoutExtension() const {
    std::string name = FileName();
    // Only the last dot counts: "a.tar.gz" gives "a.tar", and ".config" gives an empty string.
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    return name;
}

std::optional<std::string> FilePath::Extension() const {
    const std::string name = FileName();
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return std::nullopt;
    // A name that ends in a dot gives an empty string, which is not the same as having no
    // extension.
    return name.substr(dot + 1);
}

std::string FilePath::ReadText() const {
    if (!FileExists()) throw FileNotFoundError("File " + Path() + " does not exist!");
    return DecodeText(engine::DeviceFile::ReadAll(ToPathString()));
}

std::future<std::string> FilePath::ReadTextAsync() const {
    // The lambda holds its own copy of the path, so this object may go away during the read. A
    // future from std::async waits in its destructor, so dropping it blocks until the read ends.
    return std::async(std::launch::async,
                      [path = ToPathString()] { return DecodeText(engine::DeviceFile::ReadAll(path)); });
}

std::vector<std::uint8_t> FilePath::ReadBytes() const {
    const std::string bytes = engine::DeviceFile::ReadAll(ToPathString());
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void FilePath::WriteText(std::string_view text) const {
    engine::DeviceFile::WriteWhole(ToPathString(), text);
}

void FilePath::AppendText(std::string_view text) const {
    if (!FileExists()) WriteText({});
    engine::DeviceFile::Append(ToPathString(), text);
}

void FilePath::Move(const FilePath& target) const {
    // A rename is one step and keeps the file whole; only across file systems must it be copied.
    std::error_code error;
    fs::rename(ToPathString(), target.ToPathString(), error);
    if (!error) return;
    if (error != std::errc::cross_device_link)
        throw fs::filesystem_error("Can't move the file", ToPathString(), target.ToPathString(), error);
    fs::copy_file(ToPathString(), target.ToPathString(), fs::copy_options::overwrite_existing);
    // copy_file throws on failure, so the original is removed only after the copy has succeeded.
    fs::remove(ToPathString());
}

std::string FilePath::SanitizeFileName(std::string_view text) {
    std::string out(text);
    // Works byte by byte, which leaves UTF-8 intact because these three values never occur inside
    // a multi-byte character. "a/b\c" becomes "a_b_c".
    for (char& c : out)
        if (c == '\0' || c == '/' || c == '\\') c = '_';
    return out;
}

}  // namespace Tavo
