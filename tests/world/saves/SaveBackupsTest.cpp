/*
 * Drives autosaves through the saving cache and checks the numbered backup folders they leave, the
 * pointer file naming the newest one, and the reverts that step back through them. Saves are
 * queued, so tests wait for them before looking at the disk. World times match backup numbers in
 * most runs, which lets a misplaced or mixed backup show up as a wrong time. The last test swaps
 * the cache's file-system operations to break an autosave at each step in turn.
 */
#include "src/world/saves/SaveBackups.h"

#include "src/world/saves/SavingCache.h"
#include "src/world/saves/WorldSave.h"
#include "src/foundation/io/FolderPath.h"
#include "src/foundation/logging/StringLog.h"
#include "tests/foundation/io/LogCounter.h"
#include "tests/world/saves/OpenWorldFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tavo {
namespace {

namespace fs = std::filesystem;

// Every file-system step of `ops` passed through `wrap`.
template <class Wrap>
SaveFolder::Operations Wrapped(SaveFolder::Operations ops, Wrap wrap) {
    // The set is taken by value, so the caller's operations stay unwrapped and can be put back
    // later.
    ops.exists = wrap(ops.exists);
    ops.createFolder = wrap(ops.createFolder);
    ops.list = wrap(ops.list);
    ops.copy = wrap(ops.copy);
    ops.writeText = wrap(ops.writeText);
    ops.rename = wrap(ops.rename);
    ops.removeAll = wrap(ops.removeAll);
    return ops;
}

class SaveBackupsTest : public testing::OpenWorldFixture {
protected:
    FolderPath Backups() const { return world().path.CloneAndExtend(SaveBackups::kFolderName); }
    // Looks for folders 0 to 40 in ascending order, so the result compares directly with Range.
    // The tests here reach 17 at most, well inside that span.
    std::vector<int> Numbers() const {
        std::vector<int> numbers;
        for (int n = 0; n <= 40; ++n)
            if (Backups().CloneAndExtend("Backup_" + std::to_string(n)).FolderExists()) numbers.push_back(n);
        return numbers;
    }
    static std::vector<int> Range(int from, int to) {
        std::vector<int> numbers;
        for (int n = from; n <= to; ++n) numbers.push_back(n);
        return numbers;
    }
    // The last flag is off, so earlier backups stay; ClearingStartsTheNumbersAgain passes it on.
    void Autosave(double worldTime) {
        cache->SaveWorldPersistent(Numbered(worldTime), false, true, true, false);
    }
    // The world time of a backup, or -1 when it doesn't read whole.
    double BackupTime(int number) const {
        StringLog quiet;
        std::optional<WorldSave> save;
        const FolderPath folder = Backups().CloneAndExtend("Backup_" + std::to_string(number));
        // Numbered gives one rocket by default, so a backup that loads with none, or with more,
        // counts as not whole.
        if (!WorldSave::TryLoad(folder, true, quiet, save) || !save || !save->rockets ||
            save->rockets->size() != 1)
            return -1;
        return save->state.worldTime;
    }
};

TEST_F(SaveBackupsTest, SixteenAutosavesKeepTheFifteenNewest) {
    // Save i carries world time i and lands in Backup_i. With fifteen kept out of sixteen, number
    // 1 is the one that goes, leaving 2 to 16.
    for (int i = 1; i <= 16; ++i) Autosave(i);
    SavingCache::WaitForSaves();
    EXPECT_EQ(Numbers(), Range(2, 16));
    EXPECT_EQ(SaveBackups::GetPointer(Backups()), 16);
    for (int n = 2; n <= 16; ++n) EXPECT_EQ(BackupTime(n), n);
    EXPECT_TRUE(SaveBackups::CanRevert30Sec());
    EXPECT_TRUE(SaveBackups::CanRevert3Min());
}

TEST_F(SaveBackupsTest, RevertingThirtySecondsGoesTwoBackupsBack) {
    for (int i = 1; i <= 16; ++i) Autosave(i);
    std::optional<WorldSave> save;
    // There is no wait before this call, so the revert itself has to reckon with autosaves still
    // queued. It goes from pointer 16 to 14, and the two newer backups, 15 and 16, are removed.
    ASSERT_TRUE(SaveBackups::TryRevert30Sec(save));
    EXPECT_EQ(save->state.worldTime, 14);
    EXPECT_EQ(Numbers(), Range(2, 14));
    EXPECT_EQ(SaveBackups::GetPointer(Backups()), 14);

    // Takes number 15 again, freed by the revert. Time 100 tells it from the earlier Backup_15,
    // which held 15.
    Autosave(100);
    SavingCache::WaitForSaves();
    EXPECT_EQ(SaveBackups::GetPointer(Backups()), 15);
    EXPECT_EQ(BackupTime(15), 100);
}

TEST_F(SaveBackupsTest, AnUnreadableBackupChangesNothing) {
    testing::LogCounter quiet;
    for (int i = 1; i <= 16; ++i) Autosave(i);
    SavingCache::WaitForSaves();
    // Number 14 is the one a thirty-second revert loads from pointer 16. The load must fail before
    // 15 and 16 are deleted or the pointer moves, or the player would lose good backups for
    // nothing.
    Backups().CloneAndExtend("Backup_14").GetFile(WorldSave::kRocketsFile).WriteText("[{]");
    std::optional<WorldSave> save;
    EXPECT_FALSE(SaveBackups::TryRevert30Sec(save));
    EXPECT_FALSE(save);
    EXPECT_EQ(Numbers(), Range(2, 16));
    EXPECT_EQ(SaveBackups::GetPointer(Backups()), 16);
}

TEST_F(SaveBackupsTest, APointerThatDoesNotParseIsZero) {
    // Empty text, no digits, trailing letters, a lone sign and a number too large for a 32-bit
    // int: none may be taken for a partial value such as 12.
    for (const char* text : {"", "x", "12a", "-", "99999999999"}) {
        Backups().CreateFolder().GetFile(SaveBackups::kPointerFile).WriteText(text);
        EXPECT_EQ(SaveBackups::GetPointer(Backups()), 0) << text;
    }
    // A trailing newline is accepted, unlike the trailing letter in "12a".
    Backups().GetFile(SaveBackups::kPointerFile).WriteText("7\n");
    EXPECT_EQ(SaveBackups::GetPointer(Backups()), 7);
    // HasBackup counts back from the pointer: 7 - 2 = 5, and no Backup_5 folder exists.
    EXPECT_FALSE(SaveBackups::HasBackup(2)) << "no backup 5 there";
}

TEST_F(SaveBackupsTest, ClearingStartsTheNumbersAgain) {
    for (int i = 1; i <= 3; ++i) Autosave(i);
    // The last flag drops the three earlier backups, so this save becomes Backup_1 instead of
    // Backup_4.
    cache->SaveWorldPersistent(Numbered(50), false, true, true, true);
    SavingCache::WaitForSaves();
    EXPECT_EQ(Numbers(), std::vector<int>{1});
    EXPECT_EQ(BackupTime(1), 50);
}

// An autosave with its backup, failing at one file-system step, or stopped for good before it (every
// later step failing too, nothing tidied), then the folders read as at the next start.
TEST_F(SaveBackupsTest, AnAutosaveStoppedAtAnyStepLosesNoWholeSave) {
    testing::LogCounter quiet;
    const SaveFolder::Operations disk = SaveFolder::FileSystem();
    for (int i = 1; i <= 16; ++i) Autosave(i);
    SavingCache::WaitForSaves();
    // The disk as at the start of each run.
    const fs::path start = data.path() / "Start";
    fs::copy(world().path.ToString(), start, fs::copy_options::recursive);
    // The real operations come back first, then the world folder is replaced by the snapshot, so
    // no run inherits what the one before it left behind.
    auto prepare = [&] {
        cache->operations = disk;
        fs::remove_all(world().path.ToString());
        fs::copy(start, world().path.ToString(), fs::copy_options::recursive);
    };

    // Counts the steps of one autosave first.
    int steps = 0;
    // The counter goes up on whichever thread runs the save, so it is read only after
    // WaitForSaves. The disk still matches the snapshot here, which makes this count valid for the
    // runs below.
    auto count = [&steps](auto f) {
        return [&steps, f](auto&&... args) {
            ++steps;
            return f(args...);
        };
    };
    cache->operations = Wrapped(disk, count);
    Autosave(17);
    SavingCache::WaitForSaves();
    ASSERT_GT(steps, 10);
    EXPECT_EQ(SaveBackups::GetPointer(Backups()), 17);

    for (const bool stopForGood : {false, true})
        for (int failing = 1; failing <= steps; ++failing) {
            prepare();
            int step = 0;
            auto faulty = [&](auto f) {
                return [&step, failing, stopForGood, f](auto&&... args) {
                    ++step;
                    // Steps count from 1. With failing = 3 only step 3 throws and later cleanup
                    // can still run; with stopForGood everything from step 3 on throws, as if the
                    // game had ended there.
                    if (step == failing || (stopForGood && step > failing))
                        throw std::runtime_error("stopped");
                    return f(args...);
                };
            };
            cache->operations = Wrapped(disk, faulty);
            Autosave(17);
            SavingCache::WaitForSaves();
            cache->operations = disk;

            const std::string where = (stopForGood ? "stopped before step " : "failing step ") +
                                      std::to_string(failing) + " of " + std::to_string(steps);
            StringLog readLog;
            std::optional<WorldSave> persistent;
            ASSERT_TRUE(WorldSave::TryLoad(world().worldPersistentPath, true, readLog, persistent)) << where;
            // Either the old save or the new one is right, depending on how far the autosave got;
            // any other time would be a mix or a default world.
            EXPECT_TRUE(persistent->state.worldTime == 16 || persistent->state.worldTime == 17) << where;
            const int pointer = SaveBackups::GetPointer(Backups());
            EXPECT_TRUE(pointer == 16 || pointer == 17) << where << ": pointer " << pointer;
            // Time and number agree in every backup, so pointer 17 demands a complete Backup_17,
            // not just a folder of that name.
            EXPECT_EQ(BackupTime(pointer), pointer) << where << ": the pointer names a whole backup";
            // Starts at 3 because a finished backup 17 makes 3 to 17 the fifteen newest, and
            // number 2 may then be gone.
            for (int n = 3; n <= 16; ++n) EXPECT_EQ(BackupTime(n), n) << where << ": backup " << n;
            // While the pointer still says 16, the new backup does not count, so number 2 must not
            // have been pruned yet.
            if (pointer == 16) {
                EXPECT_EQ(BackupTime(2), 2) << where;
            }
        }
}

}  // namespace
}  // namespace Tavo
