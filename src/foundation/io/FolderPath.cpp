/*
 * Builds folder paths, changes folders on disk and lists what they hold. Listings rest on List,
 * which reads one folder; GetContents and GetContentsRecursive call it step by step as the caller
 * iterates, and GetFolders and GetFiles filter those two. The state of an iteration lives in a
 * shared block made when it starts, so separate iterations don't disturb each other. Moves and
 * renames are handed to FolderMove, which needs paths without a trailing slash.
 */
#include "src/foundation/io/FolderPath.h"
#include "src/foundation/io/FolderMove.h"

#include "engine/device/DeviceFile.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <memory>
#include <vector>

namespace Tavo {

namespace {

namespace fs = std::filesystem;

// The content of one folder, held as full paths rather than bare names.
struct Listing {
    std::vector<FolderPath> folders;
    std::vector<FilePath> files;
};

// One read of a folder. Sorted by name so every device lists a folder the same way; the write
// temporaries of DeviceFile are left out, so no game listing ever picks one up.
Listing List(const std::string& folder) {
    std::vector<std::string> folderNames;
    std::vector<std::string> fileNames;
    // An empty path stands for the root: "" lists "/", and the prefix below then turns the child
    // "data" into "/data". The iterator throws when the folder can't be opened.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.empty() ? "/" : folder)) {
        std::string name = entry.path().filename().string();
        std::error_code error;
        // The check follows links, so a link to a folder is listed as a folder. An entry whose
        // type can't be read gives false and is treated as a file.
        if (entry.is_directory(error))
            folderNames.push_back(std::move(name));
        else if (!engine::DeviceFile::IsTemporaryName(name))
            fileNames.push_back(std::move(name));
    }
    std::sort(folderNames.begin(), folderNames.end());
    std::sort(fileNames.begin(), fileNames.end());
    const std::string prefix = folder + "/";
    Listing listing;
    for (const std::string& name : folderNames) listing.folders.emplace_back(prefix + name);
    for (const std::string& name : fileNames) listing.files.emplace_back(prefix + name);
    return listing;
}

// "/a/b//" gives "/a/b", while "/" stays as it is. Without this, the last component of "/a/b/"
// would be empty.
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

FolderPath& FolderPath::Extend(std::string_view relative) {
    SetPath(Path() + "/" + std::string(relative));
    return *this;
}

FolderPath FolderPath::CloneAndExtend(std::string_view relative) const {
    return FolderPath(Path() + "/" + std::string(relative));
}

FilePath FolderPath::GetFile(std::string_view name, bool createFolders) const {
    std::string relative(name);
    // Converted before the search below, so that "a\b.txt" also counts as a file inside the folder
    // "a".
    std::replace(relative.begin(), relative.end(), '\\', '/');
    if (createFolders) {
        // Outermost first.
        for (std::size_t i = relative.find('/'); i != std::string::npos; i = relative.find('/', i + 1)) {
            // For "a/b/c.txt" this visits "a" and then "a/b". The part after the last slash is the
            // file name, so it never becomes a folder.
            const FolderPath folder(Path() + "/" + relative.substr(0, i));
            if (!folder.FolderExists()) folder.CreateFolder();
        }
    }
    return FilePath(Path() + "/" + relative);
}

bool FolderPath::FolderExists() const {
    std::error_code error;
    return fs::is_directory(ToPathString(), error);
}

const FolderPath& FolderPath::CreateFolder() const {
    if (!FolderExists()) fs::create_directories(ToPathString());
    return *this;
}

void FolderPath::DeleteFolder() const {
    // A plain file at this path doesn't count as a folder and is left alone.
    if (FolderExists()) fs::remove_all(ToPathString());
}

std::string FolderPath::FolderName() const {
    return fs::path(WithoutTrailingSlash(Path())).filename().string();
}

void FolderPath::SetFolderName(std::string_view name) {
    // Changes only this value; nothing on disk is touched until Move runs.
    SetPath(GetParentPath() + "/" + std::string(name));
}

void FolderPath::Rename(std::string_view newName) const {
    // The new name is set on a copy, so after the move this value still holds the old path.
    FolderPath target = Clone();
    target.SetFolderName(newName);
    Move(target);
}

void FolderPath::Move(const FolderPath& target) const {
    // FolderMove appends its suffix to the source text, so with a trailing slash the set-aside
    // name would lie inside the folder being moved. Its check for equal source and target also
    // compares plain text.
    FolderMove::Run(WithoutTrailingSlash(Path()), WithoutTrailingSlash(target.Path()),
                    FolderMove::FileSystem());
}

LazySequence<FolderPath::Entry> FolderPath::GetContents() const {
    // The path is copied in, so the sequence may outlive this object.
    return LazySequence<Entry>([folder = Path()]() -> LazySequence<Entry>::Next {
        // Each group is read when the iteration reaches it.
        struct Pass {
            std::string folder;
            int group = 0;  // 0: nothing read yet, 1: sub-folders, 2: files
            std::vector<Entry> items;
            std::size_t at = 0;
        };
        // Shared, so that copies of the returned function continue the same pass instead of each
        // starting over.
        auto pass = std::make_shared<Pass>();
        pass->folder = folder;
        return [pass]() -> std::optional<Entry> {
            // A loop, because a group may be empty: with no sub-folders the first read yields
            // nothing and the second goes on to the files. The folder is read once per group, so
            // files added while the sub-folders are being visited can still show up.
            while (pass->at == pass->items.size()) {
                if (pass->group == 2) return std::nullopt;
                Listing listing = List(pass->folder);
                pass->items.clear();
                pass->at = 0;
                if (++pass->group == 1)
                    pass->items.assign(listing.folders.begin(), listing.folders.end());
                else
                    pass->items.assign(listing.files.begin(), listing.files.end());
            }
            return pass->items[pass->at++];
        };
    });
}

LazySequence<FolderPath::Entry> FolderPath::GetContentsRecursive() const {
    return LazySequence<Entry>([folder = Path()]() -> LazySequence<Entry>::Next {
        struct Walk {
            std::string start;
            bool started = false;
            std::vector<FolderPath> stack;
            std::deque<Entry> pending;
        };
        auto walk = std::make_shared<Walk>();
        walk->start = folder;
        return [walk]() -> std::optional<Entry> {
            if (!walk->started) {
                walk->started = true;
                Listing listing = List(walk->start);
                // Folders wait on a stack and are taken from its back. With sub-folders "a" and
                // "b", the order is the start folder's files, "b" with everything below it, then
                // "a".
                walk->stack = std::move(listing.folders);
                walk->pending.assign(listing.files.begin(), listing.files.end());
            }
            while (walk->pending.empty()) {
                if (walk->stack.empty()) return std::nullopt;
                FolderPath next = std::move(walk->stack.back());
                walk->stack.pop_back();
                // A sub-folder is read before it is handed out, so files the caller adds to it on
                // receiving it are not seen, and a failed read throws before the folder itself is
                // returned.
                Listing listing = List(next.ToString());
                walk->stack.insert(walk->stack.end(), listing.folders.begin(), listing.folders.end());
                // Queued ahead of its own files, and only after its path was used for the read,
                // because the move gives the value away. It also means an empty folder leaves one
                // entry pending, which ends the loop.
                walk->pending.emplace_back(std::move(next));
                walk->pending.insert(walk->pending.end(), listing.files.begin(), listing.files.end());
            }
            Entry item = std::move(walk->pending.front());
            walk->pending.pop_front();
            return item;
        };
    });
}

LazySequence<FolderPath> FolderPath::GetFolders(bool recursive) const {
    return (recursive ? GetContentsRecursive() : GetContents()).Select<FolderPath>([](const Entry& entry) {
        // The variant holds one kind or the other; a file gives a null pointer here and so an
        // empty optional.
        const FolderPath* folder = std::get_if<FolderPath>(&entry);
        return folder ? std::optional<FolderPath>(*folder) : std::nullopt;
    });
}

LazySequence<FilePath> FolderPath::GetFiles(bool recursive) const {
    // Sub-folders come first in GetContents, so even a plain file listing passes over them before
    // it reaches the first file.
    return (recursive ? GetContentsRecursive() : GetContents()).Select<FilePath>([](const Entry& entry) {
        const FilePath* file = std::get_if<FilePath>(&entry);
        return file ? std::optional<FilePath>(*file) : std::nullopt;
    });
}

}  // namespace Tavo
