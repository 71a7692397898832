#pragma once
#include "src/foundation/io/FolderPath.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tavo {

// The player's own order of the entries of one folder (worlds, quicksaves, blueprints), kept in
// "display_order.ordr" inside it. Entries the stored order doesn't know yet follow, oldest first. Only
// Rename, Move and Remove write the file.
class DisplayOrder {
public:
    static constexpr std::string_view kFileName = "display_order.ordr";

    // `entries` are files and folders of `folder`. Reads the stored order; writes nothing.
    DisplayOrder(FolderPath folder, const std::vector<FolderPath::Entry>& entries);

    const FolderPath& folder() const { return folder_; }
    const std::vector<std::string>& names() const { return names_; }

    // The names in order, of those still there: a file's name without its extension, a folder's name.
    std::vector<std::string> GetOrderedNames() const;

    // The first occurrence of `oldName` becomes `newName`, then saves; nothing when it isn't listed.
    void Rename(std::string_view oldName, std::string_view newName);
    // Moves the first occurrence to `index` (clamped to the list), then saves; nothing when it isn't listed.
    void Move(std::string_view name, int index);
    // Removes every occurrence, then saves, even when there was none.
    void Remove(std::string_view name);
    void Save() const;

    // A name that stays inside the folder: not empty, ".", or "..", and without a path separator. Other
    // names read from the file are ignored, so a tampered file can't reach outside the folder.
    static bool IsEntryName(std::string_view name);

private:
    FolderPath folder_;
    std::vector<std::string> names_;
};

}  // namespace Tavo
