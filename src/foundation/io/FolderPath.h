#pragma once
#include "src/foundation/io/BasePath.h"
#include "src/foundation/io/LazySequence.h"

#include <string>
#include <string_view>
#include <variant>

namespace Tavo {

class FilePath;

// A folder by its absolute path, with the folder operations the game uses. Methods that return a new
// value leave this one alone, except `Extend`. File-system failures throw std::filesystem::filesystem_error.
class FolderPath : public BasePath {
public:
    explicit FolderPath(std::string_view path) : BasePath(path) {}

    // Appends "/" and the relative path to this value; returns this value.
    FolderPath& Extend(std::string_view relative);
    FolderPath CloneAndExtend(std::string_view relative) const;
    FolderPath Clone() const { return *this; }
    // The file `name` (which may hold folders, "a/b.txt") in this folder; with `createFolders`, the folders
    // on the way are created, the file is not.
    FilePath GetFile(std::string_view name, bool createFolders = false) const;

    bool FolderExists() const;
    // Creates the folder with its missing parents; returns this value.
    const FolderPath& CreateFolder() const;
    void DeleteFolder() const;  // with everything in it; nothing when the folder isn't there

    std::string FolderName() const;
    // Moves the folder on disk to a sibling of that name, replacing what is there.
    void Rename(std::string_view newName) const;
    // Moves the folder on disk to `target`, replacing what is there; this value keeps its path. A failure
    // part-way puts the folder back where it was and then reaches the caller.
    void Move(const FolderPath& target) const;

    using Entry = std::variant<FolderPath, FilePath>;
    // The direct sub-folders, then the direct files, each group in name order (byte order). The file
    // system is read while iterating; a missing folder fails when iteration starts.
    LazySequence<Entry> GetContents() const;
    // Every folder and file below this one: this folder's files first, then each sub-folder (the last
    // listed first) followed by its own files, depth first.
    LazySequence<Entry> GetContentsRecursive() const;
    LazySequence<FolderPath> GetFolders(bool recursive = false) const;
    LazySequence<FilePath> GetFiles(bool recursive = false) const;

private:
    void SetFolderName(std::string_view name);
};

}  // namespace Tavo

#include "src/foundation/io/FilePath.h"
