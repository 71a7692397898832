/*
 * Checks file access for stored data: replacing a whole file through a temporary one, appending,
 * reading, recognising temporary names and ordering entries by creation time. The tests work in
 * the fixture's own data folder and look at the folder listing as well as the content, since a
 * leftover temporary file would only show there.
 */
#include "engine/device/DeviceFile.h"
#include "tests/engine/device/ScopedDataFolder.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Directory iteration has no fixed order, so the tests compare the result only where a single
// entry is expected.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

class DeviceFileTest : public ::testing::Test {
protected:
    testing::ScopedDataFolder folder;
};

TEST_F(DeviceFileTest, WriteWholeReplacesAndLeavesNoTemporary) {
    const fs::path file = folder.path() / "Rockets.txt";
    DeviceFile::WriteWhole(file, "first, longer text");
    // Shorter than the first text on purpose: writing over the old bytes without truncating would
    // leave a tail behind.
    DeviceFile::WriteWhole(file, "second");
    EXPECT_EQ(DeviceFile::ReadAll(file), "second");
    // A listing with one name shows that the temporary file is gone too.
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"Rockets.txt"});
}

TEST_F(DeviceFileTest, WriteWholeIntoMissingFolderFailsNamingTheFile) {
    const fs::path file = folder.path() / "missing" / "Rockets.txt";
    try {
        DeviceFile::WriteWhole(file, "text");
        FAIL() << "expected a failure";
    } catch (const fs::filesystem_error& e) {
        // The error must carry the path the caller asked for, not that of a temporary file.
        EXPECT_EQ(e.path1(), file);
        EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
    }
}

TEST_F(DeviceFileTest, FailedReplaceKeepsTheOldFileAndRemovesTheTemporary) {
    // A folder where the file should be: the rename at the end fails.
    const fs::path target = folder.path() / "Blocked.txt";
    // The inner folder keeps the target from being empty, so it cannot simply be replaced, and its
    // survival is checked below.
    fs::create_directories(target / "inside");
    EXPECT_THROW(DeviceFile::WriteWhole(target, "text"), fs::filesystem_error);
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    // The failed write must clean up after itself: only the blocked folder is left.
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"Blocked.txt"});
}

TEST_F(DeviceFileTest, AppendCreatesThenAppends) {
    const fs::path file = folder.path() / "log.txt";
    // The file does not exist yet, so the first call has to create it.
    DeviceFile::Append(file, "a\n");
    DeviceFile::Append(file, "b\n");
    EXPECT_EQ(DeviceFile::ReadAll(file), "a\nb\n");
}

TEST_F(DeviceFileTest, ReadAllOfMissingFileFails) {
    EXPECT_THROW(DeviceFile::ReadAll(folder.path() / "none.txt"), fs::filesystem_error);
}

TEST(DeviceFileNames, TemporaryNames) {
    // The part of a temporary name that marks this process: a dot, the process id and a dash.
    const std::string own = "." + std::to_string(getpid()) + "-";
    struct Case {
        std::string name;
        bool temporary;
        bool ownTemporary;
    };
    // A temporary name starts with a dot, ends in ".kotmp" and has something between, so ".kotmp"
    // alone is not one. It is this run's own only if it holds this process id followed by a
    // number: "3" passes, while "x" leaves it temporary but not own.
    const Case cases[] = {
        {".Rockets.txt" + own + "3.kotmp", true, true},
        {".Rockets.txt.999999999-3.kotmp", true, false},  // another run's
        {"Rockets.txt", false, false},
        {".kotmp", false, false},
        {"Rockets.kotmp", false, false},  // not hidden: a player's file
        {".hidden.txt", false, false},
        {".Rockets.txt" + own + "x.kotmp", true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeviceFile::IsTemporaryName(c.name), c.temporary) << c.name;
        EXPECT_EQ(DeviceFile::IsOwnTemporaryName(c.name), c.ownTemporary) << c.name;
    }
}

TEST_F(DeviceFileTest, CreationTimeOrdersEntriesAndIsNoneWhenMissing) {
    // One entry is a folder and the other a file, so the time must be available for both kinds.
    const fs::path older = folder.path() / "older";
    const fs::path newer = folder.path() / "newer.txt";
    fs::create_directory(older);
    // File-system clocks tick in milliseconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    DeviceFile::WriteWhole(newer, "x");
    const auto olderTime = DeviceFile::CreationTime(older);
    const auto newerTime = DeviceFile::CreationTime(newer);
    // Both results are dereferenced next, so the test stops here if either is empty.
    ASSERT_TRUE(olderTime && newerTime);
    EXPECT_LT(*olderTime, *newerTime);
    // A missing entry gives an empty result, not an exception.
    EXPECT_FALSE(DeviceFile::CreationTime(folder.path() / "none"));
}

}  // namespace
}  // namespace engine
