/*
 * Merges a stored list of names with the entries found in a folder. The constructor keeps the
 * stored names that still exist and appends the unknown ones by creation time. The list then lives
 * in names_, and Rename, Move and Remove change it there and write it back whole through Save. It
 * holds full names; GetOrderedNames drops file extensions in its result only.
 */
#include "src/foundation/io/DisplayOrder.h"
#include "src/foundation/io/JsonFiles.h"

#include "engine/device/DeviceFile.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <utility>

namespace Tavo {

namespace {

namespace fs = std::filesystem;

bool EntryExists(const FolderPath& folder, const std::string& name) {
    // With an error code, a check that fails counts as absent instead of throwing.
    std::error_code error;
    return fs::exists(folder.ToString() + "/" + name, error);
}

std::string NameOf(const FolderPath::Entry& entry) {
    if (const FolderPath* folder = std::get_if<FolderPath>(&entry)) return folder->FolderName();
    return std::get<FilePath>(entry).FileName();
}

std::int64_t CreationTimeOf(const FolderPath::Entry& entry) {
    const std::string path = std::visit([](const auto& item) { return item.ToString(); }, entry);
    // An entry without a known creation time gets the smallest value and so sorts before the dated
    // ones.
    return engine::DeviceFile::CreationTime(path).value_or(std::numeric_limits<std::int64_t>::min());
}

}  // namespace

bool DisplayOrder::IsEntryName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

DisplayOrder::DisplayOrder(FolderPath folder, const std::vector<FolderPath::Entry>& entries)
    : folder_(std::move(folder)) {
    const FilePath file = folder_.GetFile(kFileName);
    std::vector<std::optional<std::string>> stored;
    if (JsonFiles::TryLoad(file, stored)) {
        for (std::optional<std::string>& name : stored)
            if (name && IsEntryName(*name) && EntryExists(folder_, *name)) names_.push_back(std::move(*name));
    }

    std::vector<std::pair<std::int64_t, std::string>> fresh;
    fresh.reserve(entries.size());
    for (const FolderPath::Entry& entry : entries) fresh.emplace_back(CreationTimeOf(entry), NameOf(entry));
    // Stable, so entries with equal times keep the order the caller passed them in.
    std::stable_sort(fresh.begin(), fresh.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The search also covers names appended by this loop, so an entry given twice is added once.
    for (auto& [time, name] : fresh)
        if (IsEntryName(name) && name != kFileName &&
            std::find(names_.begin(), names_.end(), name) == names_.end())
            names_.push_back(std::move(name));
}

std::vector<std::string> DisplayOrder::GetOrderedNames() const {
    std::vector<std::string> ordered;
    ordered.reserve(names_.size());
    // Existence is checked anew on each call; a vanished entry is left out here but stays in
    // names_.
    for (const std::string& name : names_) {
        if (!IsEntryName(name)) continue;
        const FilePath file = folder_.GetFile(name);
        if (file.FileExists())
            ordered.push_back(file.FileNameWithoutExtension());
        else if (folder_.CloneAndExtend(name).FolderExists())
            ordered.push_back(name);
    }
    return ordered;
}

void DisplayOrder::Rename(std::string_view oldName, std::string_view newName) {
    const auto found = std::find(names_.begin(), names_.end(), oldName);
    if (found == names_.end() || !IsEntryName(newName)) return;
    *found = std::string(newName);
    Save();
}

void DisplayOrder::Move(std::string_view name, int index) {
    const auto found = std::find(names_.begin(), names_.end(), name);
    if (found == names_.end()) return;
    std::string moved = std::move(*found);
    names_.erase(found);
    // The index counts positions after the removal: in [A, B, C], moving A to 1 gives [B, A, C],
    // and an index of 5 is clamped to 2, the end.
    const std::size_t at = std::min(static_cast<std::size_t>(std::max(index, 0)), names_.size());
    names_.insert(names_.begin() + static_cast<std::ptrdiff_t>(at), std::move(moved));
    Save();
}

void DisplayOrder::Remove(std::string_view name) {
    std::erase(names_, name);
    Save();
}

void DisplayOrder::Save() const {
    JsonFiles::SaveJson(folder_.GetFile(kFileName), names_, false);
}

}  // namespace Tavo
