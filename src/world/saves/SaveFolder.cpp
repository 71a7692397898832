/*
 * Swaps a save folder for a newly written one by way of two sibling folders, and clears up after a
 * swap that was cut short. Replace first runs Recover, builds the complete new folder under the
 * staging name, then renames the current folder out of the way and the staging folder into its
 * place. Disk access goes through the Operations passed in. Which of the three folders exist is
 * the sole record of how far a swap got.
 */
#include "src/world/saves/SaveFolder.h"

#include "src/foundation/io/FilePath.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>
#include <filesystem>

namespace Tavo {

SaveFolder::Operations SaveFolder::FileSystem() {
    namespace fs = std::filesystem;
    // The lambdas fill Operations by position, so their order must match its fields. Copy and
    // rename have the same signature, and exchanging them would still compile.
    return {
        [](const std::string& path) { return fs::exists(fs::symlink_status(path)); },
        [](const std::string& folder) { fs::create_directories(folder); },
        [](const std::string& folder) {
            std::vector<std::string> names;
            for (const fs::directory_entry& entry : fs::directory_iterator(folder))
                names.push_back(entry.path().filename().string());
            return names;
        },
        [](const std::string& from, const std::string& to) {
            fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        },
        [](const std::string& file, const std::string& text) { FilePath(file).WriteText(text); },
        [](const std::string& from, const std::string& to) { fs::rename(from, to); },
        [](const std::string& path) { fs::remove_all(path); },
    };
}

bool SaveFolder::IsWorkName(std::string_view name) {
    return name.ends_with(kStagingSuffix) || name.ends_with(kPreviousSuffix);
}

void SaveFolder::Recover(const std::string& folder, const Operations& operations) {
    const std::string staging = folder + std::string(kStagingSuffix);
    const std::string previous = folder + std::string(kPreviousSuffix);
    // Stopped between stepping aside and moving in: the old save is the whole one.
    if (!operations.exists(folder) && operations.exists(previous)) operations.rename(previous, folder);
    // Its existence can't tell a finished staging folder from a half-written one, so it is deleted
    // in both cases.
    if (operations.exists(staging)) operations.removeAll(staging);
    if (operations.exists(previous)) operations.removeAll(previous);
}

void SaveFolder::Replace(const std::string& folder, const Files& files, const Operations& operations) {
    Recover(folder, operations);
    const std::string staging = folder + std::string(kStagingSuffix);
    const std::string previous = folder + std::string(kPreviousSuffix);
    // Asked after Recover, which may just have given the folder its name back.
    const bool hadFolder = operations.exists(folder);

    try {
        operations.createFolder(staging);
        if (hadFolder)
            for (const std::string& name : operations.list(folder)) {
                // With files a and b and a folder holding b and c, only c is copied; b comes from
                // the new text.
                const bool written = std::any_of(files.begin(), files.end(),
                                                 [&](const auto& file) { return file.first == name; });
                if (!written) operations.copy(folder + "/" + name, staging + "/" + name);
            }
        for (const auto& [name, text] : files) operations.writeText(staging + "/" + name, text);
    } catch (...) {
        // An error in the cleanup is swallowed so that the caller gets the one that stopped the
        // write.
        try {
            operations.removeAll(staging);
        } catch (...) {
            // The next recover deletes it.
        }
        throw;
    }

    if (!hadFolder) {
        operations.rename(staging, folder);
        return;
    }
    try {
        // Until the next rename succeeds, nothing has the folder's real name; Recover repairs a
        // stop in between.
        operations.rename(folder, previous);
    } catch (...) {
        try {
            operations.removeAll(staging);
        } catch (...) {
        }
        throw;
    }
    try {
        operations.rename(staging, folder);
    } catch (...) {
        try {
            operations.rename(previous, folder);
        } catch (...) {
            // The next recover puts it back.
        }
        throw;
    }
    try {
        operations.removeAll(previous);
    } catch (const std::exception& e) {
        // The new save is in place; the next recover deletes the old one.
        engine::Log::Warning(std::string("Can't delete the replaced save ") + previous + ": " + e.what());
    }
}

}  // namespace Tavo
